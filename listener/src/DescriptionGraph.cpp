/*
 * Holds a description's elements while it is read: a name registry mapping names to element ids
 * (or to PENDING for held keys), a compact numbering of live elements, and son links that are
 * marked dead instead of erased, with a live-son count per element. Ids index m_elements and stay
 * fixed after deletion, while numbers move. add, holdPendingKey and link build the graph, and
 * releasePendingKeys drops the held keys. remove and detachFromFathers take elements out,
 * adjusting fathers' bounds, and remove may rename a surviving constraint through rename.
 * m_implying indexes implications by implying name and is filtered at each use because its entries
 * go stale.
 */
#include "DescriptionGraph.h"

#include <algorithm>

namespace qlisten
{

bool DescriptionGraph::taken(std::string_view name) const
{
    return m_names.find(name) != m_names.end();
}

int DescriptionGraph::find(std::string_view name) const
{
    const auto it = m_names.find(name);
    // A pending key counts as taken but is no element, so find reports NONE for it.
    return it == m_names.end() || it->second == PENDING ? NONE : it->second;
}

bool DescriptionGraph::isPendingKey(std::string_view name) const
{
    const auto it = m_names.find(name);
    return it != m_names.end() && it->second == PENDING;
}

int DescriptionGraph::add(ReadElement element)
{
    // The id is the element's index for good; its number is its place among live elements and
    // changes when remove fills a gap.
    const auto id = static_cast<int32_t>(m_elements.size());
    element.number = static_cast<int>(m_numbers.size());
    // emplace never replaces an existing entry, so callers must check taken first.
    m_names.emplace(element.element.name, id);
    m_numbers.push_back(id);
    if (!element.element.isTrack) {
        ++m_constraints;
        if (element.element.constKind == CONST_IMPLICATION)
            m_implying[element.element.implying].push_back(id);
    }
    m_elements.push_back(std::move(element));
    m_liveSons.push_back(0);
    return id;
}

void DescriptionGraph::holdPendingKey(std::string key)
{
    m_names.emplace(key, PENDING);
    m_pendingKeys.push_back(std::move(key));
}

void DescriptionGraph::releasePendingKeys()
{
    // Only entries still mapped to PENDING are erased, which also makes a key held twice harmless.
    for (const std::string& key : m_pendingKeys)
        if (isPendingKey(key))
            m_names.erase(key);
    m_pendingKeys.clear();
    m_pendingKeys.shrink_to_fit();
}

void DescriptionGraph::link(int father, int son)
{
    const auto l = static_cast<int32_t>(m_links.size());
    m_links.push_back({father, son, true});
    at(father).sonLinks.push_back(l);
    at(son).fatherLinks.push_back(l);
    // The count lets sonCount and removeSonFromFather get live sons without walking the links.
    ++m_liveSons[static_cast<size_t>(father)];
}

void DescriptionGraph::unlink(int32_t l)
{
    Link& link = m_links[static_cast<size_t>(l)];
    // A dead link leaves the count alone, so a link reached twice is unlinked once.
    if (!link.alive)
        return;
    link.alive = false;
    --m_liveSons[static_cast<size_t>(link.father)];
}

std::vector<int> DescriptionGraph::liveEnds(const std::vector<int32_t>& links, bool sons) const
{
    std::vector<int> result;
    for (int32_t l : links) {
        const Link& link = m_links[static_cast<size_t>(l)];
        if (link.alive)
            result.push_back(sons ? link.son : link.father);
    }
    return result;
}

std::vector<int> DescriptionGraph::sons(int id) const
{
    return liveEnds(at(id).sonLinks, true);
}

std::vector<int> DescriptionGraph::fathers(int id) const
{
    return liveEnds(at(id).fatherLinks, false);
}

int DescriptionGraph::constraintOnCycle() const
{
    // OPEN marks elements on the current path, so reaching an OPEN son means that son lies on a
    // cycle; each link is followed once, keeping the search linear.
    enum : uint8_t { UNSEEN, OPEN, DONE };
    std::vector<uint8_t> state(m_elements.size(), UNSEEN);
    // Depth first with an explicit stack of (element, next son link).
    std::vector<std::pair<int32_t, size_t>> stack;
    for (int32_t start : m_numbers) {
        if (at(start).element.isTrack || state[static_cast<size_t>(start)] != UNSEEN)
            continue;
        state[static_cast<size_t>(start)] = OPEN;
        stack.push_back({start, 0});
        while (!stack.empty()) {
            // The reference is read before any push_back and fetched again on the next pass, since
            // push_back may reallocate the stack.
            auto& [elt, next] = stack.back();
            const std::vector<int32_t>& links = at(elt).sonLinks;
            if (next == links.size()) {
                state[static_cast<size_t>(elt)] = DONE;
                stack.pop_back();
                continue;
            }
            const Link& link = m_links[static_cast<size_t>(links[next++])];
            if (!link.alive || at(link.son).element.isTrack)
                continue;
            const uint8_t seen = state[static_cast<size_t>(link.son)];
            if (seen == OPEN)
                return link.son;
            if (seen == UNSEEN) {
                state[static_cast<size_t>(link.son)] = OPEN;
                stack.push_back({link.son, 0});
            }
        }
    }
    return NONE;
}

std::vector<int> DescriptionGraph::implicationsFrom(std::string_view name) const
{
    std::vector<int> result;
    const auto it = m_implying.find(name);
    if (it == m_implying.end())
        return result;
    for (int32_t id : it->second) {
        const ReadElement& e = at(id);
        // Drops stale entries: deleted elements, implications turned into groups, or ones now
        // implying another name.
        if (e.number >= 0 && !e.element.isTrack && e.element.constKind == CONST_IMPLICATION &&
            e.element.implying == name)
            result.push_back(id);
    }
    // Sorting by number puts duplicate ids side by side so unique removes them.
    std::sort(result.begin(), result.end(),
              [this](int a, int b) { return at(a).number < at(b).number; });
    result.erase(std::unique(result.begin(), result.end()), result.end());
    return result;
}

void DescriptionGraph::detachFromFathers(int id)
{
    for (int32_t l : at(id).fatherLinks)
        unlink(l);
    at(id).fatherLinks.clear();
}

void DescriptionGraph::removeSonFromFather(int father, int son)
{
    Element& f = at(father).element;
    // The removed son's link is already dead, so left excludes it: a group {2, 3} with 3 sons
    // becomes {2, 2} after losing one, then {1, 1} after losing another.
    const int left = m_liveSons[static_cast<size_t>(father)];
    if (f.constKind == CONST_GROUP) {
        f.min = std::min(f.min, left);
        f.max = std::min(f.max, left);
    } else if (f.constKind == CONST_IMPLICATION && f.implying == at(son).element.name) {
        f.constKind = CONST_GROUP;
        f.implying.clear();
        f.min = 0;
        f.max = left;
    }
}

void DescriptionGraph::rename(int id, const std::string& name)
{
    ReadElement& e = at(id);
    const std::string old = e.element.name;
    m_names.erase(old);
    m_names.emplace(name, id);
    e.element.name = name;
    // The implications it implied now name it anew.
    const auto it = m_implying.find(old);
    if (it == m_implying.end())
        return;
    std::vector<int32_t> moved = std::move(it->second);
    m_implying.erase(it);
    std::vector<int32_t>& target = m_implying[name];
    for (int32_t c : moved) {
        Element& implication = at(c).element;
        if (at(c).number >= 0 && implication.constKind == CONST_IMPLICATION &&
            implication.implying == old) {
            implication.implying = name;
            target.push_back(c);
        }
    }
}

void DescriptionGraph::remove(
    int id, const std::function<void(const std::string& from, const std::string& to)>& renamed)
{
    ReadElement& e = at(id);
    const bool constraint = !e.element.isTrack;
    // The constraint that takes the deleted name, chosen before deleting.
    std::string automatic;
    // The candidate is named before the count drops: with 3 constraints it is "Const_2", and it
    // must be a live constraint other than the one deleted.
    if (constraint && m_constraints >= 2) {
        const std::string candidate = "Const_" + std::to_string(m_constraints - 1);
        const int other = find(candidate);
        if (other != NONE && other != id && !at(other).element.isTrack)
            automatic = candidate;
    }
    m_names.erase(e.element.name);
    const auto number = static_cast<size_t>(e.number);
    // The last-numbered element takes the freed number: removing number 1 of 0..4 gives the
    // element at 4 number 1.
    if (number + 1 != m_numbers.size()) {
        const int32_t moved = m_numbers.back();
        m_numbers[number] = moved;
        at(moved).number = static_cast<int>(number);
    }
    m_numbers.pop_back();
    e.number = -1;
    if (constraint)
        --m_constraints;
    for (int32_t l : e.sonLinks)
        unlink(l);
    for (int32_t l : e.fatherLinks) {
        if (!m_links[static_cast<size_t>(l)].alive)
            continue;
        unlink(l);
        // Called after unlink so the father's live count already lacks this son.
        removeSonFromFather(m_links[static_cast<size_t>(l)].father, id);
    }
    // The program renames to no empty name.
    if (!automatic.empty() && !e.element.name.empty()) {
        const std::string deleted = e.element.name;
        // The deleted name was erased from the registry above, so it is free to take.
        rename(find(automatic), deleted);
        renamed(automatic, deleted);
    }
}

} // namespace qlisten
