// Rule inputs for the solver's tests: small random ones, and the answers
// found by trying every selection, which the solver's must equal.
#pragma once

#include "Random.h"
#include "RuleInput.h"
#include "RuleModel.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace rulespieces
{

using qlisten::RuleInput;
using qlisten::RuleModel;
using Kind = RuleInput::Kind;

// n distinct names drawn from the pool.
inline std::vector<std::string> pick(qlisten::Rng& rng, std::vector<std::string> pool, size_t n)
{
    std::vector<std::string> picked;
    while (picked.size() < n && !pool.empty()) {
        const size_t i = rng.bounded(static_cast<uint32_t>(pool.size()));
        picked.push_back(pool[i]);
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return picked;
}

// 3 to 7 tracks under 1 to 3 nested groups with random counts (now and then
// impossible ones, now and then a group that holds itself through others),
// "always on" tracks, implications and exclusions (some naming a "ghost"
// that never plays), rules in a random order.
inline RuleInput randomInput(qlisten::Rng& rng)
{
    RuleInput in;
    const int trackCount = 3 + static_cast<int>(rng.bounded(5));
    for (int t = 0; t < trackCount; ++t)
        in.tracks.push_back("t" + std::to_string(t));
    std::vector<std::string> loose = in.tracks;
    std::vector<std::string> tops;
    const int groupCount = 1 + static_cast<int>(rng.bounded(3));
    for (int g = 0; g < groupCount; ++g) {
        std::vector<std::string> pool = loose;
        pool.insert(pool.end(), tops.begin(), tops.end());
        const int size = 1 + static_cast<int>(rng.bounded(std::min<uint32_t>(3, pool.size())));
        const std::vector<std::string> members = pick(rng, pool, size);
        int min = static_cast<int>(rng.bounded(size + 1));
        int max = min + static_cast<int>(rng.bounded(size - min + 1));
        if (rng.bounded(10) == 0)
            min = max = size + 1;
        const std::string name = "G" + std::to_string(g);
        in.groups.push_back({name, members, min, max});
        for (const std::string& m : members) {
            std::erase(loose, m);
            std::erase(tops, m);
        }
        tops.push_back(name);
    }
    if (groupCount > 1 && rng.bounded(5) == 0)
        in.groups.front().members.push_back(in.groups.back().name);

    std::vector<std::string> elements = in.tracks;
    for (const RuleInput::Group& g : in.groups) {
        elements.push_back(g.name);
        in.rules.push_back({Kind::Group, g.name, {}, {}});
    }
    for (int i = static_cast<int>(rng.bounded(3)); i > 0; --i) {
        const std::string t = pick(rng, in.tracks, 1).front();
        in.rules.push_back({Kind::AlwaysOn, t, {}, {t}});
    }
    for (int i = static_cast<int>(rng.bounded(4)); i > 0; --i) {
        const std::vector<std::string> chosen = pick(rng, elements, 2 + rng.bounded(2));
        in.rules.push_back({Kind::Implication, "I" + std::to_string(i), chosen.front(),
                            std::vector<std::string>(chosen.begin() + 1, chosen.end())});
    }
    for (int i = static_cast<int>(rng.bounded(3)); i > 0; --i) {
        std::vector<std::string> chosen = pick(rng, elements, 2 + rng.bounded(2));
        if (rng.bounded(5) == 0)
            chosen.push_back("ghost");
        in.rules.push_back({Kind::Exclusion, "X" + std::to_string(i), {}, chosen});
    }
    for (size_t i = in.rules.size(); i > 1; --i)
        std::swap(in.rules[i - 1], in.rules[rng.bounded(static_cast<uint32_t>(i))]);
    return in;
}

// Every selection of the model's tracks, as per-element flags, with the
// rules it breaks.
struct Selections {
    struct One {
        std::vector<char> plays;
        std::vector<int> broken; // rule indices
    };
    std::vector<One> all;

    explicit Selections(const RuleModel& model)
    {
        const int tracks = model.trackCount();
        for (int mask = 0; mask < (1 << tracks); ++mask) {
            std::vector<char> flags(tracks);
            for (int t = 0; t < tracks; ++t)
                flags[t] = (mask >> t) & 1;
            One one{model.playing(flags), {}};
            for (size_t r = 0; r < model.rules().size(); ++r)
                if (model.breaks(model.rules()[r], one.plays))
                    one.broken.push_back(static_cast<int>(r));
            all.push_back(std::move(one));
        }
    }

    // The selections that break none of the rules (all of them when `rules`
    // is null).
    std::vector<const One*> honouring(const std::vector<int>* rules = nullptr) const
    {
        std::vector<const One*> found;
        for (const One& one : all) {
            bool ok = true;
            for (int r : one.broken)
                if (!rules || std::find(rules->begin(), rules->end(), r) != rules->end())
                    ok = false;
            if (ok)
                found.push_back(&one);
        }
        return found;
    }
};

} // namespace rulespieces
