/*
 * Loads an interactive piece from a file or from bytes and plays versions of it. Loading parses
 * the container and the description, builds the rule objects, the structure list and a renderer
 * with one stem per decodable track. Nothing else works until loading succeeds. A version comes
 * from a named mix or a seed's draw. Element and level choices need a version, and they rebuild
 * its levels. Every change of version ends in applyVersion, which pushes gains, equaliser and
 * length to the renderer. The JSON methods report the piece and the current version.
 */
#include "Player.h"

#include "Description.h"
#include "Json.h"
#include "StemDecoder.h"

#include <quelm_listener.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

namespace qlisten
{

namespace
{

// Frames each stem keeps decoded ahead of the render: room for one render
// call after a seek (the equaliser's priming included) and a few more, so
// that a decoding thread woken every few milliseconds stays ahead.
constexpr int WINDOW_FRAMES = 32768;
// Largest file the player reads: the whole file stays in memory.
constexpr uint64_t MAX_FILE_BYTES = uint64_t(4) << 30;
// Search steps a question about the rules may take: a piece whose rules
// take longer is reported rather than left to hang the player.
constexpr long long SEARCH_STEPS = 2000000;

} // namespace

// Always gives false, so callers can write `return fail(...)`. A later success does not clear the
// error; only clearError does.
bool Player::fail(int code, const std::string& text)
{
    m_errorCode = code;
    m_error = text;
    return false;
}

bool Player::openFile(const std::string& path)
{
    // The whole file is read into memory before parsing, and the file is closed on every path once
    // it has been opened.
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return fail(QUELM_ERR_OPEN, "cannot open \"" + path + "\"");
    std::vector<uint8_t> bytes;
    bool ok = std::fseek(file, 0, SEEK_END) == 0;
    // ftell gives -1 on failure, which the size check below refuses. The check also refuses files
    // over MAX_FILE_BYTES, which is 4 GiB (4 << 30 bytes).
    const long size = ok ? std::ftell(file) : -1;
    ok = ok && size >= 0 && static_cast<uint64_t>(size) <= MAX_FILE_BYTES &&
         std::fseek(file, 0, SEEK_SET) == 0;
    if (ok) {
        bytes.resize(static_cast<size_t>(size));
        // A short read counts as a failure, just like a failed seek.
        ok = std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
    }
    std::fclose(file);
    if (!ok)
        return fail(QUELM_ERR_OPEN, "cannot read \"" + path + "\"");
    return readPiece(std::move(bytes));
}

bool Player::openBytes(std::vector<uint8_t> bytes)
{
    return readPiece(std::move(bytes));
}

// Each rule object is built from the one before it: the rule input, then the solver over it, then
// the choices over the solver. They must be made in this order, and listStructure needs the
// solver's model.
bool Player::readPiece(std::vector<uint8_t> bytes)
{
    std::string error;
    if (!readContainer(std::move(bytes), m_container, error))
        return fail(QUELM_ERR_CONTAINER, error);
    if (m_container.layout == Layout::DescriptionOnly)
        return fail(QUELM_ERR_CONTAINER, "this file holds mixes only, no piece to play");
    if (!readDescription(m_container.description, m_piece, error))
        return fail(QUELM_ERR_DESCRIPTION, error);
    m_visibleFathers = m_piece.visibleFathers();
    m_rules = std::make_unique<RuleInput>(ruleInputOf(m_piece));
    m_solver = std::make_unique<Solver>(*m_rules);
    m_choices = std::make_unique<Choices>(*m_solver);
    listStructure();
    // A description with no positive rate plays at 44100 Hz. The rate must be set before
    // makeRenderer, which converts track dates to frames at it.
    m_rate = m_piece.output.rate > 0.0 ? m_piece.output.rate : 44100.0;
    if (!makeRenderer())
        return false;
    // m_open is set only once the renderer exists, so any failure above leaves the player closed.
    m_open = true;
    return true;
}

// Walks the rule model depth first from its roots, the elements with no parents, taking them in
// the piece's element order. The listed flags put each element in m_structure at most once: an
// element reachable from two groups appears under the first one reached, at that depth.
void Player::listStructure()
{
    const RuleModel& model = m_solver->model();
    std::vector<int> top;
    for (int e = 0; e < model.elementCount(); ++e)
        if (model.parents(e).empty())
            top.push_back(e);
    // Top rows in the piece's element order.
    std::sort(top.begin(), top.end(), [&](int a, int b) {
        return m_piece.elementIndex(model.name(a)) < m_piece.elementIndex(model.name(b));
    });
    std::vector<char> listed(model.elementCount(), 0);
    // A std::function, so that the lambda can call itself.
    std::function<void(int, int)> list = [&](int e, int depth) {
        if (listed[e])
            return;
        listed[e] = 1;
        m_structure.push_back({model.name(e), depth, model.isGroup(e)});
        for (int m : model.members(e))
            list(m, depth + 1);
    };
    for (int e : top)
        list(e, 0);
}

// Builds one stem per track element that has a stream; tracks without one get no stem.
// m_stemTracks maps each stem index back to its element index.
bool Player::makeRenderer()
{
    std::vector<std::unique_ptr<Stem>> stems;
    m_stemTracks.clear();
    for (size_t t = 0; t < m_piece.elements.size(); ++t) {
        const Element& track = m_piece.elements[t];
        if (!track.isTrack || track.stream < 0)
            continue;
        std::string error;
        auto decoder = openStemDecoder(m_container, track.stream, error);
        if (!decoder)
            return fail(QUELM_ERR_AUDIO, "track \"" + track.name + "\": " + error);
        const double trackRate = m_piece.trackRate(track);
        // The date is in frames at the track's rate, converted to output frames. For example, date
        // 88200 with a track rate of 44100 and an output rate of 48000 gives 2 s, so start 96000.
        const auto start = static_cast<int64_t>(std::llround(track.date / trackRate * m_rate));
        // The description gives the length at the track's own rate; the
        // stream may have been written at another. A stream shorter than
        // that ends the track sooner, as the program reads it.
        int64_t frames = std::max<int64_t>(decoder->frames(), 0);
        if (track.size > 0) {
            // The described size is converted to the decoder's rate. For example, size 441000 at a
            // track rate of 44100, with a decoder at 48000, gives 480000. A decoder with a
            // negative (unknown) frame count takes this value whole.
            const int64_t described = std::llround(track.size * decoder->rate() / trackRate);
            frames = decoder->frames() >= 0 ? std::min(frames, described) : described;
        }
        stems.push_back(std::make_unique<Stem>(std::move(decoder), start, frames, m_rate,
                                               WINDOW_FRAMES));
        m_stemTracks.push_back(static_cast<int>(t));
    }
    m_renderer = std::make_unique<Renderer>(m_rate, std::move(stems));
    // When the rate changes, a version is already chosen and the new stems need its gains. On
    // first open there is no version yet.
    if (m_version)
        applyVersion();
    return true;
}

std::vector<std::string> Player::mixNames() const
{
    std::vector<std::string> names;
    // The default mix comes first, then the others in piece order, so the default is never
    // repeated.
    if (m_piece.defaultMix >= 0)
        names.push_back(m_piece.mixes[m_piece.defaultMix].name);
    for (size_t i = 0; i < m_piece.mixes.size(); ++i)
        if (static_cast<int>(i) != m_piece.defaultMix)
            names.push_back(m_piece.mixes[i].name);
    return names;
}

// Requires a version. For a mix, a copy of the mix has its track list replaced by the playing
// tracks and is applied over the version's steps, or over the defaults when the version has none.
// The listener's chosen steps are written last, so they survive element changes.
VersionLevels Player::levelsFor(const std::vector<int>& tracks) const
{
    const Version& version = *m_version;
    VersionLevels levels;
    if (version.mix >= 0) {
        // The mix with these tracks: a track the listener turned on takes
        // the level the mix stores for it, or its default.
        Mix mix = m_piece.mixes[version.mix];
        mix.tracks.clear();
        for (int t : tracks)
            mix.tracks.push_back(m_piece.elements[t].name);
        levels = mixVersion(m_piece, mix, version.levels.steps.empty()
                                              ? defaultSteps(m_piece)
                                              : version.levels.steps);
    } else {
        levels = defaultVersion(m_piece, tracks);
    }
    for (const auto& [element, step] : version.chosenSteps)
        levels.steps[element] = step;
    return levels;
}

bool Player::selectMix(const std::string& name)
{
    const int index = m_piece.mixIndex(name);
    if (index < 0)
        return fail(QUELM_ERR_NOT_FOUND, "no mix named \"" + name + "\"");
    Version version;
    version.mix = index;
    // The program reads a file at the default steps and applies the default
    // mix before any other: a track whose stored gain no step can take
    // keeps the step it had then.
    std::vector<int> before = defaultSteps(m_piece);
    // The default mix is applied over the defaults first. The chosen mix then starts from those
    // steps, even when it is the default mix itself.
    if (m_piece.defaultMix >= 0)
        before = mixVersion(m_piece, m_piece.mixes[m_piece.defaultMix], before).steps;
    version.levels = mixVersion(m_piece, m_piece.mixes[index], before);
    // A new version has no chosen steps, so earlier level choices are dropped.
    m_version = std::move(version);
    startChoices();
    return true;
}

bool Player::selectSeed(uint32_t seed)
{
    std::vector<std::string> names;
    // The budget caps the solver's search. When it runs out, the error says so, as distinct from
    // rules that no selection can meet. On failure the current version is kept.
    SearchBudget budget{SEARCH_STEPS};
    if (!drawVersion(*m_solver, seed, names, &budget))
        return fail(QUELM_ERR_RULES, budget.exhausted
                                         ? "the rules of this piece take too long to settle"
                                         : "no selection can honour the rules of this piece");
    std::vector<int> tracks;
    for (const std::string& name : names)
        tracks.push_back(m_piece.elementIndex(name));
    // mix stays -1, which marks a seeded version for versionJson and levelsFor.
    Version version;
    version.seed = seed;
    version.levels = defaultVersion(m_piece, tracks);
    m_version = std::move(version);
    startChoices();
    return true;
}

// Requires m_version. The choices restart from the version's playing tracks, given by name.
void Player::startChoices()
{
    std::vector<std::string> playing;
    for (int t : m_version->levels.tracks)
        playing.push_back(m_piece.elements[t].name);
    m_choices->start(playing);
    m_changes.clear();
    applyVersion();
}

bool Player::refuseWithoutVersion()
{
    return fail(QUELM_ERR_STATE, "no version chosen yet (a mix or a seed)");
}

int Player::elementOn(const std::string& name) const
{
    // -1 with no version, as for an unknown element.
    if (!m_version)
        return -1;
    return m_choices->plays(name);
}

bool Player::setElement(const std::string& name, bool on)
{
    if (!m_version)
        return refuseWithoutVersion();
    // Each choice has a fresh search budget. An unknown element gives NOT_FOUND; every other
    // outcome that is not Done is a rule refusal carrying the choices' text, and the version is
    // left as it was.
    SearchBudget budget{SEARCH_STEPS};
    const ChoiceResult choice = m_choices->setElement(name, on, &budget);
    switch (choice.outcome) {
    case ChoiceResult::Outcome::Done:
        break;
    case ChoiceResult::Outcome::NotFound:
        return fail(QUELM_ERR_NOT_FOUND, choice.text);
    default:
        return fail(QUELM_ERR_RULES, choice.text);
    }
    std::vector<int> tracks;
    for (const std::string& track : m_choices->playing())
        tracks.push_back(m_piece.elementIndex(track));
    // Levels are rebuilt for the new playing set through levelsFor, so mix levels and level
    // choices carry over.
    m_version->levels = levelsFor(tracks);
    m_changes.clear();
    for (const ChoiceResult::Change& change : choice.changes)
        m_changes += (m_changes.empty() ? "" : "\n") + change.element + (change.on ? " on" : " off");
    applyVersion();
    return true;
}

bool Player::setLevel(const std::string& name, int step)
{
    if (!m_version)
        return refuseWithoutVersion();
    const int e = m_piece.elementIndex(name);
    if (e < 0)
        return fail(QUELM_ERR_NOT_FOUND, "no element named \"" + name + "\"");
    // chooseLevel decides whether the step is acceptable for this element. A refused step changes
    // nothing.
    const LevelChoice level = chooseLevel(m_piece.elements[e], step);
    if (!level.accepted)
        return fail(QUELM_ERR_RANGE, level.text);
    auto& chosen = m_version->chosenSteps;
    // Drops any earlier choice for the same element, so chosenSteps holds at most one entry per
    // element and levelsFor applies the latest.
    chosen.erase(std::remove_if(chosen.begin(), chosen.end(),
                                [e](const auto& entry) { return entry.first == e; }),
                 chosen.end());
    chosen.emplace_back(e, step);
    // Written straight into the current levels as well, so no rebuild is needed.
    m_version->levels.steps[e] = step;
    m_changes.clear();
    applyVersion();
    return true;
}

void Player::applyVersion()
{
    // Does nothing before the first version, as while the renderer is first made during open.
    if (!m_renderer || !m_version)
        return;
    const VersionLevels& levels = m_version->levels;
    const VersionGains gains = versionGains(m_piece, levels);
    int64_t length = 0;
    for (size_t i = 0; i < m_stemTracks.size(); ++i) {
        const int t = m_stemTracks[i];
        const StereoGain& gain = gains.tracks[t];
        // Every stem gets its gains, but only playing stems set the length: the latest end frame
        // among them. With nothing playing the length is 0, and render gives nothing.
        if (levels.playing[t])
            length = std::max(length, m_renderer->stem(i).endFrame());
        m_renderer->setStemGains(i, static_cast<float>(gain.left), static_cast<float>(gain.right));
    }
    m_renderer->setMasterGains(static_cast<float>(gains.master.left),
                               static_cast<float>(gains.master.right));
    std::vector<double> eq;
    // Only a mix can carry a master equaliser. An empty gain list is padded with 1.0 by the
    // renderer, which keeps it flat.
    if (m_version->mix >= 0)
        if (auto stage = masterEqualizer(m_piece.mixes[m_version->mix], m_rate))
            eq = stage->gains();
    m_renderer->setEqualizerGains(eq);
    m_renderer->setLength(length);
}

bool Player::setRate(double rate)
{
    // Written as a negated range test, so a NaN rate is refused too.
    if (!(rate >= 1000.0 && rate <= 768000.0))
        return fail(QUELM_ERR_ARGUMENT, "the rate must be between 1000 and 768000 Hz");
    if (rate == m_rate)
        return true;
    // The position is kept in time: for example, frame 44100 at 44100 Hz becomes frame 48000 at
    // 48000 Hz. The renderer is rebuilt, and its stems are reopened at the new rate.
    const int64_t position = this->position();
    const double old = m_rate;
    m_rate = rate;
    if (!makeRenderer())
        return false;
    m_renderer->seek(static_cast<int64_t>(std::llround(position * rate / old)));
    return true;
}

void Player::seek(int64_t frame)
{
    // The frame is clamped to [0, length], with a negative length treated as 0.
    if (m_renderer)
        m_renderer->seek(std::clamp<int64_t>(frame, 0, std::max<int64_t>(0, length())));
}

bool Player::decodeAhead()
{
    // With no renderer there is nothing to decode, which is not a failure.
    if (!m_renderer)
        return true;
    return m_renderer->decodeAhead();
}

int Player::render(float* out, int frames)
{
    return m_renderer ? m_renderer->render(out, frames) : 0;
}

void writeRuleWords(JsonWriter& json, const RuleWords& words)
{
    // Indexed by the kind's enum value, so this order must match RuleInput::Kind.
    static const char* const kinds[] = {"group", "always-on", "implication", "exclusion"};
    json.beginObject();
    json.key("name").value(words.name);
    json.key("kind").value(kinds[static_cast<int>(words.kind)]);
    if (words.kind == RuleInput::Kind::Implication)
        json.key("implying").value(words.implying);
    if (words.kind == RuleInput::Kind::Group) {
        json.key("low").value(words.low);
        json.key("high").value(words.high);
        json.key("alwaysOn").value(words.alwaysOn);
        json.key("holder").value(words.holder);
    }
    json.key("elements").beginArray();
    for (const std::string& element : words.elements)
        json.value(element);
    json.endArray();
    json.key("text").value(words.text);
    json.endObject();
}

// Requires an open player, since it reads the renderer's stems and the solver's model. Track start
// and seconds are frame counts divided by the track's rate. Group bounds and members come from the
// rule model, and mixes are listed in mixNames order.
std::string Player::pieceJson() const
{
    JsonWriter json;
    json.beginObject();
    json.key("song").beginObject();
    for (const auto& [key, value] : m_piece.song)
        json.key(key).value(value);
    json.endObject();
    json.key("rate").value(m_rate);
    json.key("tracks").beginArray();
    for (size_t i = 0; i < m_stemTracks.size(); ++i) {
        const Element& track = m_piece.elements[m_stemTracks[i]];
        const Stem& stem = m_renderer->stem(i);
        json.beginObject();
        json.key("name").value(track.name);
        json.key("channels").value(stem.channels());
        json.key("start").value(static_cast<double>(track.date) / m_piece.trackRate(track));
        json.key("seconds").value(static_cast<double>(track.size) / m_piece.trackRate(track));
        json.endObject();
    }
    json.endArray();
    json.key("structure").beginArray();
    const RuleModel& model = m_solver->model();
    for (const Listed& listed : m_structure) {
        const Element& element = m_piece.elements[m_piece.elementIndex(listed.name)];
        json.beginObject();
        json.key("name").value(listed.name);
        json.key("kind").value(listed.group ? "group" : "track");
        json.key("depth").value(listed.depth);
        if (listed.group) {
            const int g = model.elementOf(listed.name);
            json.key("members").beginArray();
            for (int m : model.members(g))
                json.value(model.name(m));
            json.endArray();
            json.key("min").value(model.minPlay(g));
            json.key("max").value(model.maxPlay(g));
        }
        json.key("levelMin").value(element.levels.stepMin);
        json.key("levelMax").value(element.levels.stepMax);
        json.key("levelDefault").value(element.levels.defaultStep);
        json.key("pan").value(element.pan);
        json.endObject();
    }
    json.endArray();
    json.key("rules").beginArray();
    for (size_t r = 0; r < model.rules().size(); ++r)
        writeRuleWords(json, ruleWords(model, static_cast<int>(r)));
    json.endArray();
    json.key("mixes").beginArray();
    for (const std::string& name : mixNames())
        json.value(name);
    json.endArray();
    json.key("defaultMix");
    if (m_piece.defaultMix >= 0)
        json.value(m_piece.mixes[m_piece.defaultMix].name);
    else
        json.null();
    json.endObject();
    return json.text();
}

std::string Player::versionJson() const
{
    JsonWriter json;
    json.beginObject();
    // With no version it gives an empty object.
    if (!m_version) {
        json.endObject();
        return json.text();
    }
    const Version& version = *m_version;
    json.key("mix");
    if (version.mix >= 0)
        json.value(m_piece.mixes[version.mix].name);
    else
        json.null();
    // Exactly one of mix and seed is non-null: the seed is written only for a version with no mix.
    json.key("seed");
    if (version.mix < 0)
        json.value(static_cast<long long>(version.seed));
    else
        json.null();
    json.key("playing").beginArray();
    for (const std::string& track : m_choices->playing())
        json.value(track);
    json.endArray();
    json.key("elements").beginArray();
    for (const Listed& listed : m_structure) {
        const int e = m_piece.elementIndex(listed.name);
        json.beginObject();
        json.key("name").value(listed.name);
        // Only an answer of 1 counts as on.
        json.key("on").value(m_choices->plays(listed.name) == 1);
        json.key("level").value(version.levels.steps[e]);
        json.endObject();
    }
    json.endArray();
    json.key("masterLevel").value(version.levels.masterStep);
    json.key("masterPan").value(version.levels.masterPan);
    json.endObject();
    return json.text();
}

} // namespace qlisten
