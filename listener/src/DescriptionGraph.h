// The elements of a description while it is read, kept as the authoring
// program keeps them: one registry of names (where a constraint's pending
// record holds the name "tmp_" + its name until its sons are linked),
// element numbers, and son links. Deleting and renaming follow the
// program's rules, which decide the order and the names of what is left
// when tracks without audio are removed:
// - deleting an element moves the last-numbered one into its number;
// - deleting a constraint while "Const_" + (constraints - 1) names another
//   constraint gives that one the deleted name;
// - a constraint deleted is taken from its fathers: a group's bounds shrink
//   to its sons left, an implication that it implied becomes a group
//   {0, its sons}.
// Every operation costs in proportion to the links it touches, so that a
// crafted description cannot make the reading quadratic.
#pragma once

#include "Piece.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qlisten
{

struct ReadElement {
    Element element;
    std::optional<std::string> path;        // a track's FILE
    std::vector<std::string_view> sonNames; // a constraint's, until linked
    std::vector<int32_t> sonLinks;          // in link order, some no longer alive
    std::vector<int32_t> fatherLinks;
    int number = -1; // -1 once deleted
};

class DescriptionGraph
{
public:
    static constexpr int NONE = -1;

    // Whether the registry holds the name (an element's or a pending key).
    bool taken(std::string_view name) const;
    // The live element of that name, or NONE (pending keys are no element).
    int find(std::string_view name) const;
    bool isPendingKey(std::string_view name) const;
    // Registers and numbers a new element (its name must not be taken).
    int add(ReadElement element);
    // A pending key, until releasePendingKeys.
    void holdPendingKey(std::string key);
    void releasePendingKeys();

    ReadElement& at(int id) { return m_elements[static_cast<size_t>(id)]; }
    const ReadElement& at(int id) const { return m_elements[static_cast<size_t>(id)]; }
    size_t size() const { return m_elements.size(); }
    // Live element ids in number order.
    const std::vector<int32_t>& numbered() const { return m_numbers; }
    int constraintCount() const { return m_constraints; }

    // Makes son a son of father (appended to both sides' lists).
    void link(int father, int son);
    int sonCount(int id) const { return m_liveSons[static_cast<size_t>(id)]; }
    // Live sons and fathers, in link order.
    std::vector<int> sons(int id) const;
    std::vector<int> fathers(int id) const;
    // A constraint among its own descendants, or NONE.
    int constraintOnCycle() const;
    // The implications whose implying element has that name, in number order.
    std::vector<int> implicationsFrom(std::string_view name) const;

    // Takes a track from all its fathers, whose bounds stay as they are.
    void detachFromFathers(int id);
    // Deletes the element (numbering, registry, links, fathers' bounds).
    // `renamed` is told of the constraint renamed after it, with its old
    // and new name.
    void remove(int id, const std::function<void(const std::string& from, const std::string& to)>&
                            renamed);

private:
    struct Link {
        int32_t father;
        int32_t son;
        bool alive;
    };
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };
    static constexpr int32_t PENDING = -2;

    void unlink(int32_t link);
    // The live sons (or fathers) at the other end of the links.
    std::vector<int> liveEnds(const std::vector<int32_t>& links, bool sons) const;
    void removeSonFromFather(int father, int son);
    void rename(int id, const std::string& name);

    std::vector<ReadElement> m_elements;
    std::vector<Link> m_links;
    std::vector<int32_t> m_numbers;
    std::unordered_map<std::string, int32_t, NameHash, std::equal_to<>> m_names;
    std::vector<std::string> m_pendingKeys;
    // Implications by implying name; entries go stale (checked when used).
    std::unordered_map<std::string, std::vector<int32_t>, NameHash, std::equal_to<>> m_implying;
    std::vector<int32_t> m_liveSons; // per element
    int m_constraints = 0;
};

} // namespace qlisten
