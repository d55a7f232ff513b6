"""Authored news: ordinary news (ids 1-80) and joke news (ids 101-120).

Preference: news are written to news.json sorted by `pref` (1 = chains and follow-ups,
2 = news triggered by the state of the economy, 3 = background news), then by id.
"""
import perk_data as P

ALL = list(P.INDUSTRIES)
TECH = ["Electrocars", "Computers", "Smartphones", "Consoles", "Telecom", "Cars"]
DIGITAL = ["Computers", "Smartphones", "Consoles", "Telecom"]
VEHICLES = ["Electrocars", "Cars"]
BATTERY = ["Electrocars", "Smartphones", "Computers"]
RETAIL = ["Restauration", "Clothes"]
GADGETS = ["Smartphones", "Consoles"]
SHOPPING = ["Clothes", "Smartphones", "Consoles", "Computers", "Restauration"]

NO_PERIOD = {"Period": "None", "Repeatability": "Empty", "While": "Inflation",
             "WhileValue": "", "WhileValueType": "Empty"}

PLAYER = [("PLAYER_COUNTRIES", "")]
RIVALS = [("ALL_ALIVE_ENEMIES", "")]
ONE_RIVAL = [("ALL_ALIVE_ENEMIES", ""), ("RANDOM_ALIVE_ENEMY", "")]
CONTINENT = [("RANDOM_CONTINENT_COUNTRIES", "")]
THREE = [("RANDOM_COUNTRIES", "3")]


def R(name, params):
    return {"RuleName": name, "ParamType": "Empty", "Params": params}


def E(field, value, vtype="Number", filters=(), rules=(), period=None):
    per = dict(NO_PERIOD)
    if period:
        per["Period"] = period[0]
        per["Repeatability"] = period[1]
        if period[1] == "While":
            per["WhileValueType"] = period[2]
            per["WhileValue"] = period[3]
    return {"ParamType": field, "Value": str(value), "ValueType": vtype, "Rules": list(rules),
            "Filters": [{"CountriesFilter": f, "FilterParam": p, "FilterParamType": "Empty"}
                        for f, p in filters],
            "Periodicity": per}


def price(v, filters=(), **kw):
    return E("Price", v, "Percent", filters, **kw)


def qc(v, filters=(), **kw):
    return E("QС", v, "Number", filters, **kw)


def k(v, filters=(), **kw):
    return E("K", v, "Percent", filters, **kw)


def infl(v, filters=(), **kw):
    return E("Inflation", v, "Number", filters, **kw)


def neutralise(news_id, percent=None):
    return E("NeutralizationOfNewsProbability", news_id if percent is None else "%d,%d" % (news_id, percent))


def cancel_embargo(filters=()):
    return E("СancelEmbargo", 1, "Number", filters)


NEWS = []


def N(nid, cat, pref, name_en, name_ru, desc_en, desc_ru, rules, effects, industries=ALL):
    NEWS.append({"id": nid, "category": cat, "pref": pref, "industries": list(industries),
                 "rules": rules, "effects": effects,
                 "text": (name_en, name_ru, desc_en, desc_ru)})


# ---------------------------------------------------------------- Laws
N(1, "Laws", 1, "National Technology Fund", "Национальный технологический фонд",
  "{0} launches a national technology fund. Companies can now join the national science programme.",
  "{0}: запущен национальный технологический фонд. Компании могут участвовать в национальной научной программе.",
  [R("PERIOD_AFTER_START", "0.2.0")], [qc(0.05, PLAYER)])
N(2, "Laws", 3, "Corporate Tax Reform", "Реформа налога на прибыль",
  "Parliament simplifies corporate taxation: exporters keep more of their income, but the extra money warms prices.",
  "Парламент упростил налог на прибыль: экспортёры сохраняют больше дохода, но лишние деньги подогревают цены.",
  [R("PERIOD_AFTER_START", "0.5.0"), R("PROBABILITY", "3")], [k(3), infl(0.003)])
N(3, "Laws", 3, "Consumer Protection Act", "Закон о защите потребителей",
  "Rich countries tighten product standards. Producers based there raise quality, and prices with it.",
  "Богатые страны ужесточают стандарты продукции. Производители из этих стран повышают качество, а вместе с ним и цены.",
  [R("PERIOD_AFTER_START", "0.8.0"), R("PROBABILITY", "2")],
  [qc(0.1, [("RICH_COUNTRIES", "")]), price(2, [("RICH_COUNTRIES", "")])])
N(4, "Laws", 2, "Anti-Dumping Duties", "Антидемпинговые пошлины",
  "Importers accuse {0} of dumping and impose duties on its goods.",
  "{0}: импортёры обвиняют страну в демпинге и вводят пошлины на её товары.",
  [R("MARKET_SHARE", ">10"), R("PROBABILITY", "5")], [k(-5, PLAYER)])
N(5, "Laws", 3, "Trade Court Ruling", "Решение торгового суда",
  "An international trade court rules that the embargoes against {0} are unlawful. Its goods may be sold everywhere again.",
  "{0}: международный торговый суд признал эмбарго против страны незаконными. Её товары снова можно продавать повсюду.",
  [R("PERIOD_AFTER_START", "0.0.1"), R("PROBABILITY", "2")], [cancel_embargo(PLAYER)])
N(6, "Laws", 3, "European Emission Rules", "Европейские нормы выбросов",
  "New emission rules in Europe raise production costs for every maker based there.",
  "Новые нормы выбросов в Европе повышают издержки всех производителей, работающих там.",
  [R("PERIOD_AFTER_START", "0.10.0"), R("PROBABILITY", "2")],
  [price(3, [("CONTINENT_COUNTRIES", "Europe")])], ["Electrocars", "Cars", "Clothes", "Pharma"])
N(7, "Laws", 3, "Right-to-Repair Laws", "Законы о праве на ремонт",
  "{0}, {1} and {2} pass right-to-repair laws. Makers based there build sturdier products.",
  "Законы о праве на ремонт приняты. Страны: {0}, {1}, {2}. Производители там делают продукцию надёжнее.",
  [R("PERIOD_AFTER_START", "0.7.0"), R("PROBABILITY", "2")], [qc(0.1, THREE)],
  ["Smartphones", "Computers", "Consoles", "Electrocars", "Cars"])
N(8, "Laws", 3, "Data Protection Rules", "Правила защиты данных",
  "Strict rules on personal data take effect. Compliance costs push your prices up.",
  "Вступили в силу строгие правила защиты персональных данных. Расходы на их соблюдение повышают ваши цены.",
  [R("PERIOD_AFTER_START", "0.4.0"), R("EVERY_MONTHS", "6"), R("PROBABILITY", "30")], [price(2)],
  ["Telecom", "Smartphones", "Computers"])
N(9, "Laws", 1, "Duties Lifted", "Пошлины отменены",
  "The dumping dispute is settled. The duties on your exports are lifted.",
  "Спор о демпинге урегулирован. Пошлины на ваш экспорт отменены.",
  [R("REQUARIED_NEWS", "4"), R("PERIOD_AFTER_NEWS", "4,0.4.0")], [neutralise(4, 100)])
N(10, "Laws", 2, "Minimum Wage Increase", "Повышение минимальной зарплаты",
  "With unemployment this low, the government raises the minimum wage. Labour costs and prices go up.",
  "При такой низкой безработице правительство повышает минимальную зарплату. Растут расходы на труд и цены.",
  [R("UNEMPLOYMENT", "<4"), R("PROBABILITY", "5")], [price(2), infl(0.005)])

# ---------------------------------------------------------------- StateOfEmergency
N(11, "StateOfEmergency", 3, "Earthquake", "Землетрясение",
  "{0}: a strong earthquake damages factories and ports.",
  "{0}: сильное землетрясение повредило заводы и порты.",
  [R("PERIOD_AFTER_START", "0.3.0"), R("PROBABILITY", "1")], [k(-10, ONE_RIVAL)])
N(12, "StateOfEmergency", 3, "Floods", "Наводнения",
  "Floods across {0}: supply chains break and a local producer raises prices.",
  "Наводнения, регион: {0}. Цепочки поставок нарушены, местный производитель повышает цены.",
  [R("PERIOD_AFTER_START", "0.6.0"), R("PROBABILITY", "1")], [price(4, CONTINENT)])
N(13, "StateOfEmergency", 2, "Pandemic", "Пандемия",
  "A new virus spreads around the world. Factories close and trade slows down; for a month, sick leave keeps hurting quality.",
  "По миру распространяется новый вирус. Заводы закрываются, торговля замедляется; ещё месяц больничные будут бить по качеству.",
  [R("PERIOD_AFTER_START", "0.0.1"), R("NOT_REQUAREID_NEWS", "15"), R("PROBABILITY", "2")],
  [k(-8), k(-8, RIVALS), qc(-0.02, period=("Week", "OneMonth"))])
N(14, "StateOfEmergency", 1, "Second Wave", "Вторая волна",
  "The virus returns with a second wave. Lockdowns hit every economy again.",
  "Вирус возвращается второй волной. Локдауны снова бьют по всем экономикам.",
  [R("PERIOD_AFTER_NEWS", "13,0.4.0"), R("NOT_REQUAREID_NEWS", "15"), R("PROBABILITY", "20")],
  [k(-5), k(-5, RIVALS)])
N(15, "StateOfEmergency", 1, "Vaccine Approved", "Вакцина одобрена",
  "A vaccine is approved. The pandemic recedes, half of its damage is undone and a second wave will not come.",
  "Вакцина одобрена. Пандемия отступает, половина ущерба восстановлена, второй волны не будет.",
  [R("PERIOD_AFTER_NEWS", "13,0.3.0"), R("PROBABILITY", "10")], [neutralise(13, 50), neutralise(14)])
N(16, "StateOfEmergency", 1, "Emergency Drug Orders", "Экстренные закупки лекарств",
  "{0}: the government places huge emergency orders for medicines.",
  "{0}: правительство размещает огромные экстренные заказы на лекарства.",
  [R("REQUARIED_NEWS", "13")], [k(10, PLAYER)], ["Pharma"])
N(17, "StateOfEmergency", 3, "Hurricane Season", "Сезон ураганов",
  "Hurricanes hit warm coastal countries. Producers based there face higher costs.",
  "Ураганы обрушились на тёплые прибрежные страны. Издержки местных производителей растут.",
  [R("CHECK_DATE", "1.9"), R("PROBABILITY", "50")], [price(2, [("WARM_COUNTRIES", "")])])
N(18, "StateOfEmergency", 3, "Cyberattack", "Кибератака",
  "{0}: hackers break into the networks of a major producer and steal its designs.",
  "{0}: хакеры взломали сети крупного производителя и похитили его разработки.",
  [R("PERIOD_AFTER_START", "0.4.0"), R("PROBABILITY", "2")], [qc(-0.1, ONE_RIVAL)], DIGITAL)
N(19, "StateOfEmergency", 2, "Port Strike", "Забастовка в портах",
  "Dock workers strike over jobs. Your exports are stuck in the ports, and every week of the month-long strike costs more.",
  "Портовые рабочие бастуют из-за сокращений. Ваш экспорт застрял в портах, и каждая неделя месячной забастовки обходится всё дороже.",
  [R("UNEMPLOYMENT", ">8"), R("PROBABILITY", "5")], [k(-6), k(-1, period=("Week", "OneMonth"))])
N(20, "StateOfEmergency", 3, "Wildfires", "Лесные пожары",
  "Wildfires rage in {0}. A local producer stops its factories for weeks.",
  "Лесные пожары, регион: {0}. Местный производитель на недели останавливает заводы.",
  [R("CHECK_DATE", "15.7"), R("PROBABILITY", "40")], [qc(-0.05, CONTINENT)])

# ---------------------------------------------------------------- Energy
N(21, "Energy", 3, "Oil Price Spike", "Скачок цен на нефть",
  "Oil exporters cut output. Fuel prices jump and inflation rises everywhere.",
  "Экспортёры нефти сокращают добычу. Топливо дорожает, инфляция растёт во всём мире.",
  [R("PERIOD_AFTER_START", "0.4.0"), R("PROBABILITY", "2")], [infl(0.01), infl(0.01, RIVALS)])
N(22, "Energy", 3, "Gas Supplies to Europe Cut", "Поставки газа в Европу сокращены",
  "Gas supplies to Europe are cut. European factories pay record energy bills, and for a year your energy imports cost more every month.",
  "Поставки газа в Европу сокращены. Европейские заводы платят рекордные счета за энергию, а ваш энергетический импорт целый год дорожает каждый месяц.",
  [R("PERIOD_AFTER_START", "0.9.0"), R("PROBABILITY", "2")],
  [price(5, [("CONTINENT_COUNTRIES", "Europe")]), infl(0.002, period=("Month", "OneYear"))])
N(23, "Energy", 2, "Energy Crisis", "Энергетический кризис",
  "Power shortages: electricity is rationed. Energy-hungry production costs more every month for as long as prices keep rising.",
  "Нехватка электроэнергии: вводятся ограничения. Энергоёмкое производство дорожает каждый месяц, пока цены продолжают расти.",
  [R("INFLATION", ">0.1"), R("PROBABILITY", "5")],
  [price(1, period=("Month", "While", "MoreThanOrEquals", "0"))])
N(24, "Energy", 1, "Energy Crisis Eases", "Энергокризис отступает",
  "New power lines come online. The energy crisis eases and part of its cost is recovered.",
  "Заработали новые линии электропередачи. Энергокризис ослабевает, часть потерь компенсирована.",
  [R("PERIOD_AFTER_NEWS", "23,0.6.0"), R("PROBABILITY", "10")], [neutralise(23, 50), price(-3)])
N(25, "Energy", 3, "Solar Boom", "Солнечный бум",
  "Cheap solar power spreads across warm countries. Producers based there cut their prices.",
  "Дешёвая солнечная энергия распространяется в тёплых странах. Местные производители снижают цены.",
  [R("PERIOD_AFTER_START", "0.0.1"), R("PROBABILITY", "2")], [price(-3, [("WARM_COUNTRIES", "")])])
N(26, "Energy", 3, "New Nuclear Plant", "Новая АЭС",
  "{0} opens a new nuclear power plant. Cheap electricity lowers costs and keeps inflation down year after year.",
  "{0}: открыта новая атомная электростанция. Дешёвое электричество снижает издержки и год за годом сдерживает инфляцию.",
  [R("PERIOD_AFTER_START", "0.8.0"), R("PROBABILITY", "2")],
  [price(-2, PLAYER), infl(-0.002, period=("Year", "Endless"))])
N(27, "Energy", 3, "Battery Metals Shortage", "Дефицит металлов для аккумуляторов",
  "Lithium and cobalt run short. Every maker of batteries and devices raises prices.",
  "Не хватает лития и кобальта. Все производители аккумуляторов и устройств повышают цены.",
  [R("PERIOD_AFTER_START", "0.5.0"), R("PROBABILITY", "2")], [price(4), price(4, RIVALS)], BATTERY)
N(28, "Energy", 3, "Harsh Winter", "Суровая зима",
  "A harsh winter grips cold countries. Heating bills eat into the budgets of producers based there.",
  "Суровая зима сковала холодные страны. Счета за отопление съедают бюджеты местных производителей.",
  [R("CHECK_DATE", "1.12"), R("PROBABILITY", "60")], [price(3, [("COLD_COUNTRIES", "")])])
N(29, "Energy", 1, "Oil Glut", "Избыток нефти",
  "Oil exporters flood the market again. Fuel gets cheap and the inflation of the oil shock fades.",
  "Экспортёры нефти снова наводняют рынок. Топливо дешевеет, инфляция нефтяного шока уходит.",
  [R("REQUARIED_NEWS", "21"), R("PERIOD_AFTER_NEWS", "21,0.6.0"), R("PROBABILITY", "10")],
  [neutralise(21, 100)])
N(30, "Energy", 2, "Rolling Blackouts", "Веерные отключения",
  "An ageing grid fails. Rolling blackouts hit your factories and deliveries abroad.",
  "Изношенная энергосистема не выдерживает. Веерные отключения бьют по вашим заводам и поставкам за рубеж.",
  [R("PRODUCTION_DECREASED_FROM_INITIAL", "10"), R("PROBABILITY", "10")], [k(-4)])

# ---------------------------------------------------------------- Growth
N(31, "Growth", 2, "Export Record", "Рекорд экспорта",
  "{0}: exports reach a record high and investors queue up.",
  "{0}: экспорт достиг рекорда, инвесторы выстраиваются в очередь.",
  [R("MARKET_SHARE", ">15"), R("PROBABILITY", "5")], [k(5, PLAYER)])
N(32, "Growth", 1, "Startup Wave", "Волна стартапов",
  "Graduates of your technology transfer programmes found hundreds of startups.",
  "Выпускники ваших программ трансфера технологий основали сотни стартапов.",
  [R("PERIOD_AFTER_PERKS", "5;0.1.0"), R("PROBABILITY", "5")], [qc(0.1)])
N(33, "Growth", 2, "Infrastructure Programme", "Программа развития инфраструктуры",
  "The government builds roads and railways to fight unemployment. Trade gets easier; for a year the spending adds a little inflation every month.",
  "Правительство строит дороги и железные дороги, чтобы побороть безработицу. Торговать становится проще; год эти расходы ежемесячно немного разгоняют инфляцию.",
  [R("PERIOD_AFTER_START", "0.3.0"), R("UNEMPLOYMENT", ">6"), R("PROBABILITY", "4")],
  [k(3), infl(0.001, period=("Month", "OneYear"))])
N(34, "Growth", 3, "Tourist Season", "Туристический сезон",
  "Summer tourists flock to warm countries. Restaurants and shops there are full.",
  "Летние туристы едут в тёплые страны. Рестораны и магазины там переполнены.",
  [R("CHECK_DATE", "1.6"), R("PROBABILITY", "50")], [k(5, [("WARM_COUNTRIES", "")])], RETAIL)
N(35, "Growth", 3, "Middle Class Growth", "Рост среднего класса",
  "Incomes rise in developing countries: millions of new customers for their producers.",
  "В развивающихся странах растут доходы: у местных производителей миллионы новых покупателей.",
  [R("PERIOD_AFTER_START", "0.0.1"), R("PROBABILITY", "2")], [k(4, [("POOR_COUNTRIES", "")])])
N(36, "Growth", 2, "Rating Upgrade", "Повышение рейтинга",
  "Rating agencies upgrade {0} after months of falling inflation.",
  "{0}: рейтинговые агентства повысили рейтинг страны после многих месяцев снижения инфляции.",
  [R("PERIOD_DECREASE_INFLATION", "6"), R("PROBABILITY", "10")], [k(6, PLAYER)])
N(37, "Growth", 1, "Research Breakthrough", "Научный прорыв",
  "{0} presents a breakthrough that sets a new world standard.",
  "{0}: представлен прорыв, который задаёт новый мировой стандарт.",
  [R("REQUARIED_PERKS_ANY", ",".join(str(100 + 10 * i + 6) for i in range(9))), R("PROBABILITY", "20")],
  [qc(0.2, PLAYER)])
N(38, "Growth", 3, "Holiday Shopping", "Праздничные покупки",
  "The holiday season starts. Shoppers empty the shelves.",
  "Начался праздничный сезон. Покупатели сметают товары с полок.",
  [R("CHECK_DATE", "20.12")], [k(3)], SHOPPING)
N(39, "Growth", 1, "Open to the Whole World", "Открыты всему миру",
  "{0} now trades with every market in the world.",
  "{0}: страна торгует со всеми рынками мира.",
  [R("TRADE_CONCLUDED_EXEPT_VALUE", "0")], [k(5, PLAYER)])
N(40, "Growth", 1, "Industrial Cluster", "Промышленный кластер",
  "Suppliers gather around your plants: a new industrial cluster is born.",
  "Поставщики собираются вокруг ваших заводов: рождается новый промышленный кластер.",
  [R("AMMOUNT_OF_PURCHASED_PERKS", "51,52,53,54;4"), R("PROBABILITY", "10")], [price(-2)])

# ---------------------------------------------------------------- Inflation
N(41, "Inflation", 2, "Inflation Accelerates", "Инфляция ускоряется",
  "Prices rise faster than wages. Economists warn of a spiral; for a year inflation will creep up every month.",
  "Цены растут быстрее зарплат. Экономисты предупреждают о спирали: целый год инфляция будет ежемесячно подрастать.",
  [R("INFLATION", ">0.1"), R("PROBABILITY", "5")],
  [infl(0.005), infl(0.001, period=("Month", "OneYear"))])
N(42, "Inflation", 2, "Overheating Warning", "Предупреждение о перегреве",
  "Inflation is above 20 %. The central bank warns that the economy is overheating.",
  "Инфляция выше 20 %. Центральный банк предупреждает о перегреве экономики.",
  [R("INFLATION", ">0.2"), R("PROBABILITY", "20")], [price(3)])
N(43, "Inflation", 1, "Wage-Price Spiral", "Спираль зарплат и цен",
  "Unions win wage rises, companies raise prices, unions ask again. The spiral has no end in sight.",
  "Профсоюзы добиваются прибавки, компании поднимают цены, профсоюзы требуют снова. Конца спирали не видно.",
  [R("REQUARIED_NEWS", "41"), R("PERIOD_AFTER_NEWS", "41,0.3.0"), R("INFLATION", ">0.1"),
   R("PROBABILITY", "10")], [price(0.5, period=("Month", "Endless"))])
N(44, "Inflation", 3, "World Food Prices Up", "Мировые цены на продукты растут",
  "A poor harvest drives up food prices. Every restaurant in the world raises its prices.",
  "Неурожай поднимает цены на продукты. Все рестораны мира повышают цены.",
  [R("PERIOD_AFTER_START", "0.2.0"), R("PROBABILITY", "3")], [price(5), price(5, RIVALS)], ["Restauration"])
N(45, "Inflation", 3, "Commodity Rally", "Ралли на сырьевых рынках",
  "Commodity prices soar: {0}, {1} and {2} see inflation jump.",
  "Сырьё дорожает, инфляция подскочила. Страны: {0}, {1}, {2}.",
  [R("PERIOD_AFTER_START", "0.7.0"), R("PROBABILITY", "2")], [infl(0.01, THREE)])
N(46, "Inflation", 2, "Weak Currency", "Слабая валюта",
  "Your currency weakens. Exports get cheaper abroad, imports dearer at home.",
  "Ваша валюта слабеет. Экспорт за рубежом дешевеет, импорт дома дорожает.",
  [R("INFLATION", ">0.1"), R("UNEMPLOYMENT", ">5"), R("PROBABILITY", "5")], [k(4), infl(0.005)])
N(47, "Inflation", 3, "Housing Bubble", "Пузырь на рынке жилья",
  "House prices soar. Rents follow, and for a year inflation keeps creeping up.",
  "Цены на жильё взлетают. За ними растёт аренда, и целый год инфляция продолжает подрастать.",
  [R("PERIOD_AFTER_START", "0.0.1"), R("INFLATION", ">0"), R("PROBABILITY", "2")],
  [infl(0.004), infl(0.001, period=("Month", "OneYear"))])
N(48, "Inflation", 3, "Rising City Rents", "Аренда в городах дорожает",
  "Rents in big cities climb. Producers based in urbanised countries raise prices.",
  "Аренда в крупных городах растёт. Производители из урбанизированных стран повышают цены.",
  [R("PERIOD_AFTER_START", "0.5.0"), R("PROBABILITY", "2")], [price(3, [("URBANIZED_COUNTRIES", "")])], RETAIL)
N(49, "Inflation", 3, "Shipping Costs Soar", "Стоимость доставки взлетела",
  "Container freight rates triple. Everyone raises prices, and for a month your inflation creeps up every week.",
  "Ставки на контейнерные перевозки выросли втрое. Все повышают цены, а ваша инфляция месяц растёт каждую неделю.",
  [R("PERIOD_AFTER_START", "0.3.0"), R("PROBABILITY", "2")],
  [price(3), price(3, RIVALS), infl(0.001, period=("Week", "OneMonth"))])
N(50, "Inflation", 2, "Price Freeze", "Заморозка цен",
  "With inflation above 30 %, the government freezes prices. Margins and trade income shrink.",
  "При инфляции выше 30 % правительство замораживает цены. Маржа и торговый доход сокращаются.",
  [R("INFLATION", ">0.3"), R("PROBABILITY", "20")], [price(-5), k(-5)])

# ---------------------------------------------------------------- Deflation
N(51, "Deflation", 2, "Prices Keep Falling", "Цены продолжают падать",
  "Prices fall month after month. Customers delay purchases and wait for discounts while the deflation lasts.",
  "Цены падают месяц за месяцем. Пока длится дефляция, покупатели откладывают покупки и ждут скидок.",
  [R("INFLATION", "<0")], [price(-0.25, period=("Month", "While", "LessThan", "0"))])
N(52, "Deflation", 1, "Deflation Scare", "Страх дефляции",
  "Two months of falling prices scare investors. Trade income drops.",
  "Два месяца падения цен пугают инвесторов. Торговый доход снижается.",
  [R("REQUARIED_NEWS", "51"), R("PERIOD_AFTER_NEWS", "51,0.2.0"), R("INFLATION", "<0"),
   R("PROBABILITY", "20")], [k(-4)])
N(53, "Deflation", 3, "Cheap Imports Flood", "Наплыв дешёвого импорта",
  "{0} floods world markets with cheap goods.",
  "{0}: рынки мира наводнены дешёвыми товарами этой страны.",
  [R("PERIOD_AFTER_START", "0.6.0"), R("PROBABILITY", "2")], [price(-5, ONE_RIVAL)])
N(54, "Deflation", 2, "Strong Currency", "Сильная валюта",
  "Your currency strengthens after months of falling inflation. Imports are cheap, exports dearer.",
  "После многих месяцев снижения инфляции ваша валюта крепнет. Импорт дешевеет, экспорт дорожает.",
  [R("PERIOD_DECREASE_INFLATION", "4"), R("INFLATION", "<0.1"), R("PROBABILITY", "5")],
  [infl(-0.005), k(-3)])
N(55, "Deflation", 2, "Price War", "Ценовая война",
  "Rivals start a price war to push you out of the market.",
  "Конкуренты начинают ценовую войну, чтобы вытеснить вас с рынка.",
  [R("MARKET_SHARE", "<5"), R("PERIOD_AFTER_START", "0.6.0"), R("PROBABILITY", "3")],
  [price(-4, RIVALS), price(-3)])
N(56, "Deflation", 3, "Component Price Slump", "Обвал цен на комплектующие",
  "Chip and component prices collapse. Every maker cuts prices.",
  "Цены на чипы и комплектующие обвалились. Все производители снижают цены.",
  [R("PERIOD_AFTER_START", "0.0.1"), R("PROBABILITY", "2")], [price(-5), price(-5, RIVALS)], DIGITAL)
N(57, "Deflation", 3, "Black Friday", "Чёрная пятница",
  "Big discount day: shoppers hunt for bargains and sales soar.",
  "День больших скидок: покупатели охотятся за выгодой, продажи взлетают.",
  [R("CHECK_DATE", "25.11"), R("PROBABILITY", "70")], [price(-3), k(2)], RETAIL)
N(58, "Deflation", 2, "Households Save", "Домохозяйства копят",
  "Fearing for their jobs, households save instead of spending. Demand and prices fall.",
  "Опасаясь за работу, домохозяйства копят, а не тратят. Спрос и цены падают.",
  [R("UNEMPLOYMENT", ">10"), R("PROBABILITY", "5")], [infl(-0.005)])
N(59, "Deflation", 3, "Cheap Fuel", "Дешёвое топливо",
  "Fuel prices drop. Car makers cut prices and your inflation eases.",
  "Топливо дешевеет. Автопроизводители снижают цены, ваша инфляция замедляется.",
  [R("PERIOD_AFTER_START", "0.1.1"), R("PROBABILITY", "2")], [price(-2, RIVALS), infl(-0.003)], VEHICLES)
N(60, "Deflation", 1, "Deflation Beaten", "Дефляция побеждена",
  "Prices are rising again. The fear of deflation is gone and investors return.",
  "Цены снова растут. Страх дефляции прошёл, инвесторы возвращаются.",
  [R("REQUARIED_NEWS", "51"), R("PERIOD_AFTER_NEWS", "51,0.6.0"), R("INFLATION", ">0"),
   R("PROBABILITY", "30")], [neutralise(52, 100), k(3)])

# ---------------------------------------------------------------- Stagnation
N(61, "Stagnation", 3, "Global Slowdown", "Мировое замедление",
  "World growth slows down. Every exporter earns a little less.",
  "Мировой рост замедляется. Все экспортёры зарабатывают немного меньше.",
  [R("PERIOD_AFTER_START", "0.8.0"), R("PROBABILITY", "2")], [k(-3), k(-3, RIVALS)])
N(62, "Stagnation", 2, "Unemployment Rises", "Безработица растёт",
  "{0}: unemployment passes 10 % and consumer demand weakens.",
  "{0}: безработица превысила 10 %, потребительский спрос слабеет.",
  [R("UNEMPLOYMENT", ">10"), R("PROBABILITY", "5")], [k(-4, PLAYER)])
N(63, "Stagnation", 2, "Investment Freeze", "Инвестиции заморожены",
  "The home market has grown poorer. Investors freeze new projects and research slows.",
  "Внутренний рынок обеднел. Инвесторы замораживают новые проекты, исследования замедляются.",
  [R("WEALTH_DECREASED_FROM_INITIAL", "10"), R("PROBABILITY", "10")], [qc(-0.05)])
N(64, "Stagnation", 2, "Brain Drain", "Утечка мозгов",
  "Without a national research institute, your best engineers leave for abroad.",
  "Без национального научного института ваши лучшие инженеры уезжают за границу.",
  [R("NOT_REQUARIED_PERKS", "1"), R("PERIOD_AFTER_START", "0.6.0"), R("PROBABILITY", "5")], [qc(-0.1)])
N(65, "Stagnation", 2, "Red Tape", "Бюрократия",
  "Half a year without new investment, and red tape grows. Trade becomes slower.",
  "Полгода без новых вложений — и бюрократия разрастается. Торговля идёт медленнее.",
  [R("PERIOD_AFTER_LAST_PURCHASED", "0.6.0"), R("PROBABILITY", "5")], [k(-3)])
N(66, "Stagnation", 2, "Market Saturation", "Насыщение рынка",
  "Almost everyone already owns one. Sales slow down and prices have to fall.",
  "Почти у всех он уже есть. Продажи замедляются, цены приходится снижать.",
  [R("MARKET_SHARE", ">30"), R("PROBABILITY", "5")], [price(-3), k(-3)], GADGETS)
N(67, "Stagnation", 3, "Trade Talks Stall", "Торговые переговоры зашли в тупик",
  "World trade talks stall. Every exporter loses a little income.",
  "Переговоры о мировой торговле зашли в тупик. Все экспортёры теряют часть дохода.",
  [R("PERIOD_AFTER_START", "0.5.0"), R("PROBABILITY", "2")], [k(-2, [("NOT_TRADING_COUNTRIES", "")])])
N(68, "Stagnation", 3, "Ageing Workforce", "Стареющая рабочая сила",
  "Populations age in rich countries. Factories there lack workers.",
  "Население богатых стран стареет. Заводам там не хватает рабочих.",
  [R("PERIOD_AFTER_START", "0.0.1"), R("PROBABILITY", "2")], [k(-2, [("RICH_COUNTRIES", "")])])
N(69, "Stagnation", 3, "Flat Quarter", "Квартал без роста",
  "The quarterly report shows zero growth. Trade income slips.",
  "Квартальный отчёт показывает нулевой рост. Торговый доход снижается.",
  [R("PERIOD_AFTER_START", "0.3.0"), R("EVERY_MONTHS", "3"), R("PROBABILITY", "10")], [k(-2)])
N(70, "Stagnation", 3, "Rural Exodus", "Бегство из деревень",
  "Young people leave rural countries for cities abroad. Producers there lose workers.",
  "Молодёжь уезжает из сельских стран в города за рубежом. Местные производители теряют работников.",
  [R("PERIOD_AFTER_START", "0.10.0"), R("PROBABILITY", "2")], [k(-3, [("RURAL_COUNTRIES", "")])])

# ---------------------------------------------------------------- TheFall
N(71, "TheFall", 3, "Stock Market Crash", "Обвал фондового рынка",
  "Stock markets crash worldwide. Trade income collapses for everyone.",
  "Фондовые рынки рухнули по всему миру. Торговый доход падает у всех.",
  [R("PERIOD_AFTER_START", "0.0.1"), R("PROBABILITY", "1")], [k(-10), k(-10, RIVALS)])
N(72, "TheFall", 1, "Bank Failure", "Крах банка",
  "{0}: a major bank collapses after the crash.",
  "{0}: после обвала рынка рухнул крупный банк.",
  [R("REQUARIED_NEWS", "71"), R("PERIOD_AFTER_NEWS", "71,0.1.0"), R("PROBABILITY", "20")], [k(-5, PLAYER)])
N(73, "TheFall", 1, "Recovery Plan", "План восстановления",
  "Governments agree on a recovery plan. Half the losses of the crash are made good and the failed bank is rescued.",
  "Правительства договорились о плане восстановления. Половина потерь от обвала компенсирована, рухнувший банк спасён.",
  [R("REQUARIED_NEWS", "71"), R("PERIOD_AFTER_NEWS", "71,0.4.0"), R("PROBABILITY", "15")],
  [neutralise(71, 50), neutralise(72)])
N(74, "TheFall", 2, "Currency Collapse", "Обвал валюты",
  "With inflation above 40 %, your currency collapses. Imports become unaffordable.",
  "При инфляции выше 40 % ваша валюта обваливается. Импорт становится недоступным.",
  [R("INFLATION", ">0.4"), R("PROBABILITY", "20")], [k(-8), price(10)])
N(75, "TheFall", 2, "Factory Closures", "Закрытие заводов",
  "Production has fallen by a fifth. Factories close and skilled workers leave.",
  "Производство упало на пятую часть. Заводы закрываются, квалифицированные рабочие уходят.",
  [R("PRODUCTION_DECREASED_FROM_INITIAL", "20"), R("PROBABILITY", "10")], [k(-5), qc(-0.05)])
N(76, "TheFall", 2, "Default Rumours", "Слухи о дефолте",
  "The home market has lost a quarter of its wealth. Rumours of default spread.",
  "Внутренний рынок потерял четверть благосостояния. Ползут слухи о дефолте.",
  [R("WEALTH_DECREASED_FROM_INITIAL", "25"), R("PROBABILITY", "10")], [k(-5), infl(0.01)])
N(77, "TheFall", 3, "Rival Goes Bust", "Конкурент разорился",
  "{0}: a leading producer goes into administration.",
  "{0}: ведущий производитель объявлен банкротом.",
  [R("PERIOD_AFTER_START", "0.9.0"), R("PROBABILITY", "2")], [k(-15, ONE_RIVAL)])
N(78, "TheFall", 3, "Regional Recession", "Региональная рецессия",
  "Recession grips {0}. A local producer loses much of its trade.",
  "Рецессия охватила регион: {0}. Местный производитель теряет значительную часть торговли.",
  [R("PERIOD_AFTER_START", "0.0.1"), R("PROBABILITY", "1")], [k(-8, CONTINENT)])
N(79, "TheFall", 2, "Brand Loses Trust", "Бренд теряет доверие",
  "Your market share has shrunk to almost nothing. Buyers lose trust in the brand.",
  "Ваша доля рынка почти исчезла. Покупатели теряют доверие к бренду.",
  [R("MARKET_SHARE", "<2"), R("PERIOD_AFTER_START", "0.6.0"), R("PROBABILITY", "10")], [qc(-0.05)])
N(80, "TheFall", 1, "Global Depression", "Мировая депрессия",
  "After the crash and the slowdown, the world slides into depression. Trade income will shrink every year.",
  "После обвала и замедления мир скатывается в депрессию. Торговый доход будет сокращаться каждый год.",
  [R("REQUARIED_NEWS", "71,61"), R("PROBABILITY", "10")], [k(-2, period=("Year", "Endless"))])

# ---------------------------------------------------------------- Joke
JOKES = [
    ("Cat Elected Mayor", "Кота избрали мэром",
     "A small town elects a cat as its mayor. Approval ratings have never been higher.",
     "Маленький город избрал мэром кота. Рейтинг одобрения ещё никогда не был так высок."),
    ("Economists Agree", "Экономисты согласились",
     "For the first time in history two economists agree on something. Both deny it.",
     "Впервые в истории два экономиста в чём-то согласились. Оба это отрицают."),
    ("Queue Seen from Space", "Очередь видна из космоса",
     "{[PLAYER_COUNTRY]}: the queue for the new model can be seen from space.",
     "{[PLAYER_COUNTRY]}: очередь за новой моделью видна из космоса."),
    ("Pigeon Delivery", "Доставка голубями",
     "A start-up promises delivery by trained pigeons. Investors are intrigued; the pigeons are not.",
     "Стартап обещает доставку дрессированными голубями. Инвесторы заинтригованы, голуби — нет."),
    ("Meeting About Meetings", "Совещание о совещаниях",
     "A ministry holds a meeting to cut the number of meetings. A follow-up meeting has been scheduled.",
     "Министерство провело совещание о сокращении числа совещаний. Назначено повторное совещание."),
    ("Printer Works", "Принтер заработал",
     "An office printer worked on the first try. Scientists are investigating.",
     "Офисный принтер сработал с первой попытки. Учёные начали расследование."),
    ("Accurate Forecast", "Точный прогноз",
     "The weather forecast was right all week. Meteorologists demand a recount.",
     "Прогноз погоды всю неделю был верным. Метеорологи требуют пересчёта."),
    ("Coffee Shortage", "Кофейный кризис",
     "The office coffee has run out. National productivity drops by a mysterious 40 %.",
     "В офисах закончился кофе. Производительность по стране загадочным образом упала на 40 %."),
    ("Password Reform", "Парольная реформа",
     "The government bans the password 123456. Half the country is locked out of its accounts.",
     "Правительство запретило пароль 123456. Половина страны не может войти в свои аккаунты."),
    ("Robots Want Lunch", "Роботы хотят обедать",
     "Factory robots demand a lunch break. Nobody knows what they would eat.",
     "Заводские роботы требуют обеденного перерыва. Никто не знает, что они будут есть."),
    ("Upside-Down Chart", "Перевёрнутый график",
     "A minister presents the sales chart upside down. Markets rally anyway.",
     "Министр показал график продаж вверх ногами. Рынки всё равно выросли."),
    ("Tax Returns in Verse", "Декларации в стихах",
     "The tax office now accepts returns in verse. Accountants write odes to deductions.",
     "Налоговая теперь принимает декларации в стихах. Бухгалтеры сочиняют оды вычетам."),
    ("Lucky Socks", "Счастливые носки",
     "The finance minister reveals the secret of growth: lucky socks. Sock sales soar.",
     "Министр финансов раскрыл секрет роста: счастливые носки. Продажи носков взлетели."),
    ("Summit Success", "Успех саммита",
     "World leaders reach full agreement on the buffet menu. Everything else is postponed.",
     "Мировые лидеры полностью согласовали меню фуршета. Всё остальное отложено."),
    ("Time Zones", "Часовые пояса",
     "A video call across nine time zones ends with everyone saying good morning at midnight.",
     "Видеозвонок через девять часовых поясов закончился тем, что все пожелали друг другу доброго утра в полночь."),
    ("Parking Space Auction", "Аукцион парковочного места",
     "A parking space in the capital sells for more than a flat.",
     "Парковочное место в столице продано дороже квартиры."),
    ("AI Drafts the Budget", "ИИ составил бюджет",
     "An AI drafts the national budget and allocates everything to electricity for itself.",
     "Искусственный интеллект составил государственный бюджет и направил все деньги на электричество для себя."),
    ("Intern Finds a Billion", "Стажёр нашёл миллиард",
     "An intern finds the missing billion in a hidden column of a spreadsheet.",
     "Стажёр нашёл пропавший миллиард в скрытом столбце таблицы."),
    ("Goose on the Motorway", "Гусь на трассе",
     "A goose holds up traffic on the main motorway for three hours. Police negotiators are on site.",
     "Гусь три часа держит движение на главной трассе. На месте работают полицейские переговорщики."),
    ("Three-Day Weekend", "Трёхдневные выходные",
     "{[PLAYER_COUNTRY]} debates a three-day weekend. The productivity study is postponed until Tuesday.",
     "{[PLAYER_COUNTRY]}: обсуждаются трёхдневные выходные. Исследование производительности отложено до вторника."),
]
JOKE_EFFECTS = {8: [k(-0.5)], 13: [price(-0.5)], 18: [k(0.5)]}
for i, (ne, nr, de, dr) in enumerate(JOKES, start=1):
    N(100 + i, "Joke", 9, ne, nr, de, dr, [], JOKE_EFFECTS.get(i, []),
      ["Clothes"] if i == 13 else ALL)

CATEGORIES = ["StateOfEmergency", "Energy", "Laws", "Growth", "Inflation", "Deflation",
              "Stagnation", "TheFall", "Joke"]


def build():
    ordered = sorted(NEWS, key=lambda n: (n["pref"], n["id"]))
    out, terms = [], []
    for n in ordered:
        rec = {"id": n["id"], "category": n["category"], "industries": n["industries"],
               "rules": n["rules"], "effect": {"EffectParams": n["effects"]}}
        out.append(rec)
    for n in sorted(NEWS, key=lambda n: n["id"]):
        ne, nr, de, dr = n["text"]
        terms.append(("News/%d/Name" % n["id"], ne, nr))
        terms.append(("News/%d/Description" % n["id"], de, dr))
    cats = [{"category": c, "icon": "news_" + c.lower()} for c in CATEGORIES]
    return out, cats, terms
