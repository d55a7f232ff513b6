/*
 * Releases news into a level, applies their effects and keeps the repeating ones going.
 * TryReleaseNews and ReleaseRandomJokeNews choose a candidate, skipping ids already released or
 * barred by a neutralising effect, and both hand it to ReleaseNews. That adds the state, applies
 * effects and, for a repeating effect, lists the id in PereodicityEffectsNews.
 * ApplyPereodicityEffects later walks that list, once per call for a given period, and drops the
 * news whose effects have all ended.
 */
#include "rules/NewsRelease.h"

#include "engine/core/Log.h"
#include "engine/core/NumberCulture.h"
#include "rules/EffectOps.h"
#include "rules/TargetFilter.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace core {

namespace {

bool Released(const LevelState& level, int id) {
    return std::any_of(level.News.begin(), level.News.end(), [&](const NewsState& n) { return n.Id == id; });
}
bool Excluded(const LevelState& level, int id) {
    return std::find(level.ExcludedNews.begin(), level.ExcludedNews.end(), id) != level.ExcludedNews.end();
}
bool IsJoke(const NewsData& news) {
    return news.NewsCategory() && news.NewsCategory()->Category() == NewsCategory::Joke;
}

}  // namespace

std::string NewsRecord(int newsId) { return fmt::format("news {}", newsId); }

ReleasedNews ReleaseNews(const ContentSet& content, LevelState& level, const NewsData& news) {
    NewsState state;
    state.Id = news.Id();
    if (level.CurrentDate) state.Date = level.CurrentDate->Clone();
    // The state goes in before the effects run, so rules and effects that look through level.News
    // already find this news there.
    level.News.push_back(std::move(state));
    // An index survives growth of the vector, where a reference taken here could be left dangling.
    const size_t index = level.News.size() - 1;

    std::string record = NewsRecord(news.Id());
    RuleContext c{content, level, record};
    bool release = true;
    for (const EffectParam& effect : news.Effect().EffectParams) {
        // Tested before the rules, so the id is listed even when an earlier effect has failed its
        // own. Take a plain effect whose rules fail, a second plain one and a monthly one: the
        // first turns release off, the second is skipped, and the third still lists the news. The
        // break lists the id once and applies nothing further at release.
        if (effect.Periodicity.Repeatability != repeatability::Empty) {
            level.PereodicityEffectsNews.push_back(news.Id());
            break;
        }
        if (!CheckRules(effect.Rules, c, *level.Player))
            release = false;
        else if (release) {
            // Effects may add news states (none do today), so the terms are collected apart and
            // stored afterwards.
            std::vector<std::string> terms;
            ApplyWithFilter(effect, c, *level.Player, terms);
            auto& stored = level.News[index].Terms;
            stored.insert(stored.end(), terms.begin(), terms.end());
        }
    }
    // State points into level.News, so it holds only until that vector next changes size; callers
    // should use it at once or find the state again by id.
    return ReleasedNews{&news, &level.News[index]};
}

// The order of the content decides between several qualifying news, and one call releases at most
// one; the others wait for later calls.
std::optional<ReleasedNews> TryReleaseNews(const ContentSet& content, LevelState& level) {
    if (!level.Player) return std::nullopt;
    for (const NewsData& news : content.News) {
        if (!news.HasIndustry(level.IndustryId)) continue;
        if (Released(level, news.Id())) continue;
        if (Excluded(level, news.Id())) continue;
        std::string record = NewsRecord(news.Id());
        RuleContext c{content, level, record};
        if (!CheckRules(news.Rules(), c, *level.Player)) continue;
        // Jokes with a positive id are left to ReleaseRandomJokeNews; a joke with id 0 or below is
        // treated as ordinary news here.
        if (IsJoke(news) && news.Id() > 0) continue;
        ReleasedNews released = ReleaseNews(content, level, news);
        engine::Log::Debug("<color=green>NEWS RELEASED: {}</color>", news.Id());
        return released;
    }
    return std::nullopt;
}

std::optional<ReleasedNews> ReleaseRandomJokeNews(const ContentSet& content, LevelState& level) {
    if (!level.Player) return std::nullopt;
    for (const NewsData& news : content.News) {
        if (news.Id() <= 0 || !IsJoke(news) || !news.HasIndustry(level.IndustryId)) continue;
        if (Released(level, news.Id()) || Excluded(level, news.Id())) continue;
        return ReleaseNews(content, level, news);
    }
    return std::nullopt;
}

// True means the effect goes on. The month and year cases ask whether the span has passed since
// the release: for news 12 the rule receives "12,0.1.0" or "12,0.0.1", and the effect ends once
// the rule holds.
bool CheckPereodicityEffects(const ContentSet& content, LevelState& level, const EffectParam& effect, int newsId) {
    std::string record = NewsRecord(newsId);
    RuleContext c{content, level, record};
    const Rule& afterNews = Rule::FindRule(RuleName::PERIOD_AFTER_NEWS);
    switch (effect.Periodicity.Repeatability) {
        case repeatability::OneMonth:
            return !afterNews.Check(c, *level.Player, fmt::format("{},0.1.0", newsId));
        case repeatability::OneYear:
            return !afterNews.Check(c, *level.Player, fmt::format("{},0.0.1", newsId));
        case repeatability::While:
            // The repetition ends when the comparison becomes true: threshold 5 with LessThan runs
            // until the inflation is above 5. An unreadable threshold makes Check return false, so
            // it does not end the effect.
            return !Check(effect.Periodicity, *level.Player, &c);
        default:
            return true;
    }
}

void ApplyPereodicityEffects(const ContentSet& content, LevelState& level, period p,
                             std::vector<int>& excludedEffects) {
    if (!level.Player) return;
    // The pass walks a copy: an effect that releases or neutralises news must not move the list
    // under the walk; changes to the list itself happen only after the pass.
    const std::vector<int> ids = level.PereodicityEffectsNews;
    for (int id : ids) {
        const NewsData* news = content.GetNews(id);
        if (!news) {
            // The id may stand in the copied list more than once; this keeps the warning to one
            // per pass.
            if (std::find(excludedEffects.begin(), excludedEffects.end(), id) == excludedEffects.end()) {
                engine::Log::Warning("periodic effects: news {} has no record; it leaves the periodic list", id);
                excludedEffects.push_back(id);
            }
            continue;
        }
        std::string record = NewsRecord(id);
        RuleContext c{content, level, record};
        // Counts the effects that are over. One still running keeps the news listed, even if its
        // period is not the one being handled now.
        size_t ended = 0;
        for (const EffectParam& effect : news->Effect().EffectParams) {
            if (!CheckPereodicityEffects(content, level, effect, id)) {
                ++ended;
            } else if (effect.Periodicity.Period == p) {
                std::vector<std::string> terms;
                // The terms are not stored: the names kept with a news are those chosen at its
                // release.
                ApplyWithFilter(effect, c, *level.Player, terms);
            }
        }
        // A news without any effects gives 0 == 0 and is dropped as well.
        if (ended == news->Effect().EffectParams.size()) excludedEffects.push_back(id);
    }
    for (int id : excludedEffects) {
        auto& list = level.PereodicityEffectsNews;
        list.erase(std::remove(list.begin(), list.end(), id), list.end());
    }
    excludedEffects.clear();
}

std::optional<std::string> LocalizationGlobalParameterValue(const std::string& name, const LevelState& level,
                                                            const TranslateTerm& translate) {
    if (!level.Player) return std::nullopt;
    if (name == "PLAYER_COUNTRY") {
        std::string term = CountryTitleTerm(level.Player->CountryId);
        // Without a translator the caller gets the bare term.
        return translate ? translate(term) : term;
    }
    if (name == "KEYRATE_PLUS_TWO")
        // In double precision, as the figure is shown, and in the device's own number format.
        return engine::FormatWith((static_cast<double>(level.Player->KeyRate) + 0.02) * 100.0, "N1",
                                  engine::NumberCulture::Current());
    return std::nullopt;
}

}  // namespace core
