// Division of the country markets among the competitors, world market shares and the weekly
// erosion of a weak player's shares.

#include "core/GameManager.h"
#include "core/LevelController.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

namespace core {

namespace {
// The platform's float order with NaN below every number (as the original comparer sorts).
int CompareFloat(float a, float b) {
    // Ranking NaN as equal to NaN and below every number keeps the order consistent, which
    // std::stable_sort requires; plain < on NaN would break it.
    if (std::isnan(a)) return std::isnan(b) ? 0 : -1;
    if (std::isnan(b)) return 1;
    return a < b ? -1 : (a > b ? 1 : 0);
}

// A competitor who sells in both the price and the QC segment gets the sum of both amounts in one
// entry.
void AddTo(CountryState& t, CountryId id, float amount) {
    if (MarketShare* m = t.FindShare(id)) {
        m->Rate += amount;
        return;
    }
    t.MarketShare.emplace_back(id, amount);
}

// One segment of a market: each follower's claim k, the leader's the rest. While the followers'
// claims leave the leader something, the follower gets weight x k and the leader what is left.
// Two close followers can claim more than the whole segment; the rest would then be negative and
// the cheapest (or best) seller would lose share for leading, so then the segment is shared in
// proportion to the claims with the leader claiming 1, which never hands out a negative slice and
// never gives the leader less than a follower.
class SegmentSplit {
public:
    void Add(UserState* follower, float k) {
        if (_count < MAX_FOLLOWERS) _followers[_count++] = {follower, k};
    }

    void HandOut(CountryState& t, const UserState* leader, float weight) const {
        float rest = 1.0f;
        for (size_t i = 0; i < _count; ++i) rest = rest - _followers[i].K;
        if (rest >= 0.0f) {
            for (size_t i = 0; i < _count; ++i) AddTo(t, _followers[i].User->CountryId, weight * _followers[i].K);
            AddTo(t, leader->CountryId, weight * rest);
            return;
        }
        float claims = 1.0f;
        for (size_t i = 0; i < _count; ++i) claims += _followers[i].K;
        for (size_t i = 0; i < _count; ++i) AddTo(t, _followers[i].User->CountryId, weight * _followers[i].K / claims);
        AddTo(t, leader->CountryId, weight / claims);
    }

private:
    // Each segment goes to at most three sellers: the leader and two followers.
    static constexpr size_t MAX_FOLLOWERS = 2;
    struct Follower {
        UserState* User = nullptr;
        float K = 0.0f;
    };
    Follower _followers[MAX_FOLLOWERS];
    size_t _count = 0;
};

bool Contains(const std::vector<CountryId>& list, CountryId id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}
}  // namespace

int UserCompererByPrice::Compare(const UserState& x, const UserState& y) { return CompareFloat(x.Price, y.Price); }
// The arguments are swapped so that the highest QC sorts first. NaN therefore comes last here, but
// first in the price order.
int UserCompererByQuality::Compare(const UserState& x, const UserState& y) { return CompareFloat(y.QC, x.QC); }

// Reorders _allUsersTmp in place. On equal QC the stable sort keeps whoever stood earlier in the
// list; an empty list gives null.
UserState* LevelController::GetUserQCMax() {
    if (_allUsersTmp.empty()) return nullptr;
    std::stable_sort(_allUsersTmp.begin(), _allUsersTmp.end(), UserCompererByQuality());
    return _allUsersTmp.front();
}

bool LevelController::CanTrade(const UserState& user, const CountryState& country, const UserState* qcMax) {
    const CountryData* playerHome = PlayerCountryData();
    float threshold = 0.0f;
    if (playerHome && country.CountryId == playerHome->Id()) {
        // The leader is measured against his own QC and so passes; everyone else in the player's
        // home market must reach the player's QCMin.
        threshold = &user == qcMax ? user.QC : _levelState->Player->QCMin;
    } else {
        const CountryData* data = CountryDataOf(country.CountryId);
        threshold = data ? data->QCMin() : 0.0f;
    }
    // This refusal comes first, so neither a home market, a high QC nor a trade agreement can
    // override it.
    if (!country.CanTrade(user.CountryId)) return false;
    if (country.CountryId == user.CountryId || user.QC >= threshold) return true;
    const CountryData* home = CountryDataOf(user.CountryId);
    return home && Contains(home->GetTradeAgreements(), country.CountryId);
}

void LevelController::CalcMarketShare() {
    LevelState& level = *_levelState;
    PlayerState& player = *level.Player;
    const auto& allUsers = level.AllUsers();
    const CountryData* playerHomeData = CountryDataOf(player.CountryId);
    // Whoever has the best product may sell in the player's market whatever the standard.
    UserState* qcMax = GetUserQCMax();
    bool anyDominant = false;
    for (UserState* u : allUsers) anyDominant = anyDominant || u->GlobalMarketShare > 0.9f;
    const float industryN = _industryData ? _industryData->N() : 0.0f;

    for (size_t ci = 0; ci < level.Countries.size(); ++ci) {
        CountryState& C = level.Countries[ci];
        CountryState* T = nullptr;
        if (ci < _targetCountriesStates.size() && _targetCountriesStates[ci].CountryId == C.CountryId) {
            T = &_targetCountriesStates[ci];
        } else {
            for (auto& t : _targetCountriesStates)
                if (t.CountryId == C.CountryId) {
                    T = &t;
                    break;
                }
        }
        if (!T) continue;
        for (MarketShare& m : T->MarketShare) m.Rate = 0.0f;

        _usersTemp.clear();
        for (UserState* u : allUsers)
            if (u->IsAlive && CanTrade(*u, C, qcMax)) _usersTemp.push_back(u);

        // Abroad the player always needs an agreement, whatever his quality.
        auto playerIt = std::find(_usersTemp.begin(), _usersTemp.end(), static_cast<UserState*>(&player));
        if (playerIt != _usersTemp.end()) {
            bool access = C.CanTrade(player.CountryId) &&
                          (C.CountryId == player.CountryId || Contains(player.TradeAgreements, C.CountryId) ||
                           (playerHomeData && Contains(playerHomeData->GetTradeAgreements(), C.CountryId)));
            if (!access) _usersTemp.erase(playerIt);
        }
        if (_usersTemp.empty()) continue;

        const CountryData* data = CountryDataOf(C.CountryId);
        float base = 30.0f;
        if (data) {
            switch (data->DevelopmentState()) {
                case DevelopmentState::Developing:
                    base = 75.0f;
                    break;
                case DevelopmentState::Transitional:
                    base = 50.0f;
                    break;
                case DevelopmentState::Developed:
                    base = 30.0f;
                    break;
            }
        }
        const float w = (base + industryN) * 0.01f;

        std::stable_sort(_usersTemp.begin(), _usersTemp.end(), UserCompererByPrice());
        _usersByPrice.assign(_usersTemp.begin(), _usersTemp.begin() + std::min<size_t>(3, _usersTemp.size()));
        std::stable_sort(_usersTemp.begin(), _usersTemp.end(), UserCompererByQuality());
        _usersByQuality.assign(_usersTemp.begin(), _usersTemp.begin() + std::min<size_t>(3, _usersTemp.size()));
        UserState* P = _usersByPrice.front();
        UserState* Q = _usersByQuality.front();

        SegmentSplit price;
        for (UserState* u : _usersByPrice) {
            if (u == P) continue;
            if (u->Price / P->Price > 1.5f) continue;
            const float k = 1.0f / ((u->Price - P->Price) / P->Price * 10.0f + 1.0f);
            if (!(k > 0.0f)) continue;
            price.Add(u, k);
        }
        price.HandOut(*T, P, w);

        SegmentSplit quality;
        for (UserState* u : _usersByQuality) {
            if (u == Q) continue;
            // The leader's quality is divided by the follower's shortfall, as the game always
            // did: a close follower is skipped.
            const float d = (Q->QC - u->QC) / u->QC;
            if (Q->QC / d > 1.5f) continue;
            const float k = 1.0f / (d * 10.0f + 1.0f);
            if (!(k > 0.0f)) continue;
            quality.Add(u, k);
        }
        quality.HandOut(*T, Q, 1.0f - w);

        if (anyDominant) {
            MarketShare* top = nullptr;
            for (MarketShare& m : T->MarketShare)
                if (m.Rate > 0.9f) {
                    top = &m;
                    break;
                }
            if (top)
                for (MarketShare& m : T->MarketShare) m.Rate = &m == top ? 1.0f : 0.0f;
        }

        const auto& embargoes = *C.TradeEmbargo;
        if (!embargoes.empty()) {
            for (MarketShare& m : T->MarketShare) {
                if (!(m.Rate > 0.0f)) continue;
                const EmbargoState* e = C.FindEmbargo(m.CountryId);
                if (!e) continue;
                const float cut = std::min(m.Rate, e->Rate);
                m.Rate = m.Rate - cut;
                int n = 0;
                for (const MarketShare& o : T->MarketShare) n += o.CountryId != e->CountryId ? 1 : 0;
                if (n == 0) continue;
                const float part = cut / static_cast<float>(n);
                for (MarketShare& o : T->MarketShare)
                    if (o.CountryId != e->CountryId) o.Rate += part;
            }
        }

        for (MarketShare& m : C.MarketShare)
            if (m.Rate > m.MaxRateAllTime) m.MaxRateAllTime = m.Rate;
    }
}

void LevelController::CalcGlobalMarketShare(UserState& user) {
    // Without exports the share is 0 and no division takes place.
    user.GlobalMarketShare = user.Export > 0.0f ? user.Export / _levelState->GlobalExport() : 0.0f;
}

void LevelController::WeeklyShareErosion() {
    PlayerState& player = *_levelState->Player;
    for (CountryState& C : _levelState->Countries) {
        MarketShare* m = C.FindShare(player.CountryId);
        if (!m) continue;
        // Erosion starts when the peak is more than twice the current rate: a peak of 0.5 with 0.2
        // left qualifies. Once started, it no longer depends on the peak.
        if (!m->DecreaseRateMode && !(m->MaxRateAllTime > m->Rate * 2.0f)) {
            m->DecreaseRateMode = false;
            continue;
        }
        // The mode lasts until the player's world share reaches 0.2.
        m->DecreaseRateMode = player.GlobalMarketShare < 0.2f;
        if (!m->DecreaseRateMode) continue;
        const int p = engine::Random::Shared().Range(5, 11);
        // p is a percentage of the current rate, not of the whole market: at a rate of 0.2, p = 10
        // takes 0.02.
        const float loss = m->Rate * static_cast<float>(p) * 0.01f;
        m->Rate = m->Rate - loss;
        if (C.MarketShare.size() < 2) continue;
        // The loss is split equally, so the country's total stays the same; the size check above
        // prevents a division by zero.
        const float part = loss / static_cast<float>(C.MarketShare.size() - 1);
        for (MarketShare& o : C.MarketShare)
            if (&o != m) o.Rate += part;
    }
}

}  // namespace core
