"""Names of markets, factions, industries, currencies, continents and difficulty grades."""

COUNTRIES = [  # CountryId, English, Russian
    ("US", "United States", "США"),
    ("CA", "Canada", "Канада"),
    ("ME", "Mexico", "Мексика"),
    ("AM", "Central America", "Центральная Америка"),
    ("CB", "Caribbean", "Карибские острова"),
    ("BR", "Brazil", "Бразилия"),
    ("AR", "Southern Cone", "Южный конус"),
    ("PE", "Andes", "Анды"),
    ("CO", "Colombia and Venezuela", "Колумбия и Венесуэла"),
    ("SC", "Scandinavia", "Скандинавия"),
    ("KZ", "Kazakhstan", "Казахстан"),
    ("UA", "Ukraine and Moldova", "Украина и Молдова"),
    ("UK", "British Isles", "Британские острова"),
    ("FR", "France", "Франция"),
    ("GR", "Germany", "Германия"),
    ("IT", "Italy", "Италия"),
    ("BL", "Belarus", "Беларусь"),
    ("BX", "Benelux", "Бенилюкс"),
    ("CE", "Central Europe", "Центральная Европа"),
    ("PL", "Poland", "Польша"),
    ("SW", "Switzerland", "Швейцария"),
    ("PB", "Baltic States", "Прибалтика"),
    ("SP", "Iberia", "Пиренеи"),
    ("RU", "Russia", "Россия"),
    ("TU", "Turkey", "Турция"),
    ("IR", "Iran", "Иран"),
    ("NE", "Near East", "Ближний Восток"),
    ("AS", "Arabian Peninsula", "Аравийский полуостров"),
    ("IN", "India", "Индия"),
    ("CH", "China", "Китай"),
    ("KR", "Korea", "Корея"),
    ("JP", "Japan", "Япония"),
    ("ESA", "South-East Asia", "Юго-Восточная Азия"),
    ("NZ", "New Zealand and Pacific Islands", "Новая Зеландия и Океания"),
    ("AU", "Australia and Melanesia", "Австралия и Меланезия"),
    ("SR", "South-East Europe", "Юго-Восточная Европа"),
    ("NA", "North Africa", "Северная Африка"),
    ("EA", "East Africa", "Восточная Африка"),
    ("WA", "West and Central Africa", "Западная и Центральная Африка"),
    ("NI", "Nigeria", "Нигерия"),
    ("PA", "Pakistan", "Пакистан"),
    ("AF", "Central Asia", "Центральная Азия"),
    ("CU", "Caucasus", "Кавказ"),
    ("BE", "Bengal and South Asia", "Бенгалия и Южная Азия"),
    ("SA", "Southern Africa", "Южная Африка"),
    ("EU", "European Union", "Европейский союз"),
]

CURRENCIES = [
    ("Wons", "South Korean won", "Южнокорейская вона"),
    ("DollarsUS", "US dollar", "Доллар США"),
    ("Yuans", "Chinese yuan", "Китайский юань"),
    ("Euros", "Euro", "Евро"),
    ("Rupees", "Indian rupee", "Индийская рупия"),
    ("Pounds", "Pound sterling", "Фунт стерлингов"),
    ("Yens", "Japanese yen", "Японская иена"),
    ("Reals", "Brazilian real", "Бразильский реал"),
    ("Pesos", "Mexican peso", "Мексиканское песо"),
    ("Tenges", "Kazakh tenge", "Казахстанский тенге"),
    ("RoublesBL", "Belarusian rouble", "Белорусский рубль"),
    ("Hryvnias", "Ukrainian hryvnia", "Украинская гривна"),
    ("DollarsCA", "Canadian dollar", "Канадский доллар"),
    ("Dinars", "Dinar", "Динар"),
    ("Zlotys", "Polish zloty", "Польский злотый"),
    ("Francs", "Swiss franc", "Швейцарский франк"),
    ("Krones", "Krone", "Крона"),
    ("Riyals", "Saudi riyal", "Саудовский риял"),
    ("Roubles", "Russian rouble", "Российский рубль"),
    ("Liras", "Turkish lira", "Турецкая лира"),
    ("RialsIR", "Iranian rial", "Иранский риал"),
    ("Sums", "Uzbek sum", "Узбекский сум"),
    ("DollarsNZ", "New Zealand dollar", "Новозеландский доллар"),
    ("DollarsAU", "Australian dollar", "Австралийский доллар"),
    ("Rands", "South African rand", "Южноафриканский рэнд"),
    ("Birrs", "Ethiopian birr", "Эфиопский быр"),
    ("FrancsCFA", "CFA franc", "Франк КФА"),
    ("Nairas", "Nigerian naira", "Нигерийская найра"),
    ("PupiyahPK", "Pakistani rupee", "Пакистанская рупия"),
    ("PesosCB", "Caribbean peso", "Карибское песо"),
    ("PesosAR", "Argentine peso", "Аргентинское песо"),
    ("Sols", "Peruvian sol", "Перуанский соль"),
    ("Laris", "Georgian lari", "Грузинский лари"),
]

FRACTIONS = [  # FractionId, en, ru, currency en, currency ru
    ("US", "United States", "США", "US dollar", "Доллар США"),
    ("CH", "China", "Китай", "Chinese yuan", "Китайский юань"),
    ("IN", "India", "Индия", "Indian rupee", "Индийская рупия"),
    ("EU", "European Union", "Европейский союз", "Euro", "Евро"),
    ("BR", "Brazil", "Бразилия", "Brazilian real", "Бразильский реал"),
    ("JP", "Japan", "Япония", "Japanese yen", "Японская иена"),
    ("RU", "Russia", "Россия", "Russian rouble", "Российский рубль"),
    ("UK", "United Kingdom", "Великобритания", "Pound sterling", "Фунт стерлингов"),
    ("KR", "South Korea", "Южная Корея", "South Korean won", "Южнокорейская вона"),
    ("KZ", "Kazakhstan", "Казахстан", "Kazakh tenge", "Казахстанский тенге"),
    ("SA", "Southern Africa", "Южная Африка", "South African rand", "Южноафриканский рэнд"),
    ("SW", "Switzerland", "Швейцария", "Swiss franc", "Швейцарский франк"),
    ("NI", "Nigeria", "Нигерия", "Nigerian naira", "Нигерийская найра"),
    ("GR", "Germany", "Германия", "Euro", "Евро"),
]

INDUSTRIES = [
    ("Electrocars", "Electric cars", "Электромобили"),
    ("Restauration", "Restaurants", "Рестораны"),
    ("Computers", "Computers", "Компьютеры"),
    ("Smartphones", "Smartphones", "Смартфоны"),
    ("Clothes", "Clothing", "Одежда"),
    ("Telecom", "Telecom", "Телекоммуникации"),
    ("Cars", "Cars", "Автомобили"),
    ("Consoles", "Game consoles", "Игровые приставки"),
    ("Pharma", "Pharmaceuticals", "Фармацевтика"),
]

CONTINENTS = [
    ("Europe", "Europe", "Европа"),
    ("Asia", "Asia", "Азия"),
    ("Australia", "Australia and Oceania", "Австралия и Океания"),
    ("Africa", "Africa", "Африка"),
    ("NorthAmerica", "North America", "Северная Америка"),
    ("SouthAmerica", "South America", "Южная Америка"),
]

# CountryData._difficulty grades 1..5 (the country records choose among them)
DIFFICULTY = [
    (1, "Easy", "Лёгкая"),
    (2, "Normal", "Средняя"),
    (3, "Hard", "Сложная"),
]


def terms():
    out = []
    for cid, en, ru in COUNTRIES:
        out.append(("Countries/%s/Title" % cid, en, ru))
    for cur, en, ru in CURRENCIES:
        out.append(("Currencies/%s" % cur, en, ru))
    for fid, en, ru, cen, cru in FRACTIONS:
        out.append(("Fractions/%s/Title" % fid, en, ru))
        out.append(("Fractions/%s/Currency" % fid, cen, cru))
    for iid, en, ru in INDUSTRIES:
        out.append(("Industries/%s/Title" % iid, en, ru))
    for c, en, ru in CONTINENTS:
        out.append(("Continents/%s" % c, en, ru))
    for n, en, ru in DIFFICULTY:
        out.append(("CommonUI/FractionInfo/Difficulty/%d" % n, en, ru))
    return out
