/*
 * Derives fathers from the constraints' son lists, picks each element's first visible father, and
 * chooses a track's sample rate.
 */
#include "Piece.h"

namespace qlisten
{

std::vector<std::vector<int>> Piece::fathers() const
{
    std::vector<std::vector<int>> result(elements.size());
    for (size_t c = 0; c < elements.size(); ++c) {
        const Element& constraint = elements[c];
        if (constraint.isTrack)
            continue;
        for (const std::string& son : constraint.sons) {
            const int s = elementIndex(son);
            // Son names unknown to the piece are skipped. Because c is the last father pushed
            // while this constraint is scanned, a son listed twice by the same constraint is
            // recorded once. Fathers come out in rising element number.
            if (s >= 0 && (result[s].empty() || result[s].back() != static_cast<int>(c)))
                result[s].push_back(static_cast<int>(c));
        }
    }
    return result;
}

std::vector<int> Piece::visibleFathers() const
{
    const auto all = fathers();
    std::vector<int> result(elements.size(), -1);
    for (size_t e = 0; e < elements.size(); ++e)
        for (int f : all[e])
            if (elements[f].visible) {
                // The visible father is the lowest-numbered visible constraint among the fathers.
                result[e] = f;
                break;
            }
    return result;
}

double Piece::trackRate(const Element& track) const
{
    // An unknown rate is stored as -1 and fails the positive test, so it falls back to the
    // output's rate.
    if (track.format && track.format->rate > 0.0)
        return track.format->rate;
    return output.rate > 0.0 ? output.rate : 44100.0;
}

} // namespace qlisten
