#include "platform/profiler/vkpcopies.h"

#include "platform/profiler/vkpcolour.h"
#include "platform/profiler/vkpmeasurementdata.h"

#include <QByteArray>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// Copies of one patch that lie within this many Delta E*ab of each other agree: a
// sheet printed unevenly and an instrument's repeatability stay well inside it, a
// misread patch (dust, a patch read out of place) lies far outside.
constexpr double agreementFloor = 6.0;
// Where the chart repeats many patches, their usual spread says how noisy the
// measurement is: copies agree within this many times that.
constexpr double agreementTimesTypical = 4.0;
constexpr size_t groupsForTypical = 5;
// Below those limits, copies still disagree where leaving one out would move their mean,
// and so the profile at that patch, by more than this many Delta E00: a paper copy read
// 5.9 b* yellower put the profile's paper 2.8 Delta E00 off, one read 2.6 a* redder in
// a file whose copies spread 0.7 apart 1.9. An instrument's repeatability moves it by a
// few tenths. Where the copies lie beyond the file's usual spread and the others or the
// neighbours tell which is right, the copy is set aside; otherwise every copy is
// averaged, and the build names the one that moves the mean.
constexpr double moveLimit = 1.0;
// Copies set aside or kept although they move the mean are named one by one up to one
// more than this many; beyond it one line for each kind says how many.
constexpr size_t keptNamedLimit = 3;
// Copies told apart for moving the mean belong together within this share of their
// spread, and never closer than this many times the file's usual spread: two honest
// copies lie beyond twice the middle distance one time in twenty, beyond three times
// about once in ten thousand.
constexpr double movedShare = 0.25;
constexpr double movedTimesTypical = 3.0;
// The neighbours that predict a patch: the nearest in device space, enough of them to
// fit a plane through every ink, and a plane through a cloud in a few chart steps.
constexpr int neighboursLeast = 12;
// A copy told right by its neighbours lies within this share of the agreement limit of
// what they predict (or three times their own miss, where they miss more), and the
// other copies lie at least twice as far and half the limit further.
constexpr double predictionTolerance = 1.5;

double deltaE(const double* a, const double* b)
{
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

std::string oneDecimal(double v)
{
    return QByteArray::number(v, 'f', 1).toStdString();
}

std::string labText(const double* l)
{
    return "L* " + oneDecimal(l[0]) + " a* " + oneDecimal(l[1]) + " b* " + oneDecimal(l[2]);
}

std::string labText(const VkpMeasurementData& data, int row)
{
    return labText(&data.lab[3 * static_cast<size_t>(row)]);
}

std::string deviceText(const VkpMeasurementData& data, int row)
{
    const int ch = data.channels();
    std::string text = data.deviceKind;
    for (int c = 0; c < ch; ++c)
        text += " " + QByteArray::number(data.device[static_cast<size_t>(row) * ch + c] * data.deviceScale, 'g', 6).toStdString();
    return text;
}

// Solves the n x n system a x = b in place (partial pivoting); false when singular.
bool solve(int n, std::vector<double>& a, std::vector<double>& b)
{
    for (int c = 0; c < n; ++c) {
        int pivot = c;
        for (int r = c + 1; r < n; ++r)
            if (std::fabs(a[r * n + c]) > std::fabs(a[pivot * n + c]))
                pivot = r;
        if (std::fabs(a[pivot * n + c]) < 1e-12)
            return false;
        if (pivot != c) {
            for (int k = 0; k < n; ++k)
                std::swap(a[c * n + k], a[pivot * n + k]);
            std::swap(b[c], b[pivot]);
        }
        for (int r = 0; r < n; ++r) {
            if (r == c)
                continue;
            const double f = a[r * n + c] / a[c * n + c];
            for (int k = c; k < n; ++k)
                a[r * n + k] -= f * a[c * n + k];
            b[r] -= f * b[c];
        }
    }
    for (int c = 0; c < n; ++c)
        b[c] /= a[c * n + c];
    return true;
}

struct Prediction
{
    bool ok = false;
    double lab[3] = {0, 0, 0};
    double miss = 0.0;  // how far the neighbours themselves lie from the plane, RMS
};

// L*a*b* at the group's device values as its nearest neighbours in device space
// predict it: a plane through them, weighted to the nearest, fitted once more without
// a neighbour that is itself far off.
Prediction predict(const VkpMeasurementData& data, const std::vector<int>& group, double limit)
{
    Prediction p;
    const int ch = data.channels();
    const int n = data.patchCount();
    const double* at = &data.device[static_cast<size_t>(group.front()) * ch];
    std::vector<std::pair<double, int>> near;
    near.reserve(static_cast<size_t>(n));
    for (int r = 0; r < n; ++r) {
        double d2 = 0.0;
        for (int c = 0; c < ch; ++c) {
            const double d = data.device[static_cast<size_t>(r) * ch + c] - at[c];
            d2 += d * d;
        }
        if (d2 > 1e-12)
            near.emplace_back(std::sqrt(d2), r);
    }
    const int m = ch + 1;
    const size_t wanted = static_cast<size_t>(std::max(neighboursLeast, 3 * m));
    if (near.size() < static_cast<size_t>(m + 1))
        return p;
    std::partial_sort(near.begin(), near.begin() + static_cast<std::ptrdiff_t>(std::min(wanted, near.size())), near.end());
    near.resize(std::min(wanted, near.size()));
    std::vector<bool> take(near.size(), true);
    std::vector<double> residual(near.size());
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<double> ata(static_cast<size_t>(m * m), 0.0), atb(static_cast<size_t>(3 * m), 0.0);
        double weightSum = 0.0;
        for (size_t k = 0; k < near.size(); ++k) {
            if (!take[k])
                continue;
            const int r = near[k].second;
            const double w = 1.0 / (near[k].first + 0.02);
            double x[16];
            x[0] = 1.0;
            for (int c = 0; c < ch; ++c)
                x[c + 1] = data.device[static_cast<size_t>(r) * ch + c] - at[c];
            for (int i = 0; i < m; ++i) {
                for (int j = 0; j < m; ++j)
                    ata[i * m + j] += w * x[i] * x[j];
                for (int o = 0; o < 3; ++o)
                    atb[o * m + i] += w * x[i] * data.lab[3 * static_cast<size_t>(r) + o];
            }
            weightSum += w;
        }
        // Neighbours that do not vary an ink leave its slope open: a slight pull
        // towards no slope settles it without bending the others.
        for (int i = 1; i < m; ++i)
            ata[i * m + i] += 1e-6 * weightSum;
        double coefficients[3][16];
        for (int o = 0; o < 3; ++o) {
            std::vector<double> a = ata, b(atb.begin() + o * m, atb.begin() + (o + 1) * m);
            if (!solve(m, a, b))
                return p;
            std::copy(b.begin(), b.end(), coefficients[o]);
        }
        double missSum = 0.0, used = 0.0;
        for (size_t k = 0; k < near.size(); ++k) {
            const int r = near[k].second;
            double fitted[3];
            for (int o = 0; o < 3; ++o) {
                fitted[o] = coefficients[o][0];
                for (int c = 0; c < ch; ++c)
                    fitted[o] += coefficients[o][c + 1] * (data.device[static_cast<size_t>(r) * ch + c] - at[c]);
            }
            residual[k] = deltaE(fitted, &data.lab[3 * static_cast<size_t>(r)]);
            if (take[k]) {
                missSum += residual[k] * residual[k];
                used += 1.0;
            }
        }
        for (int o = 0; o < 3; ++o)
            p.lab[o] = coefficients[o][0];
        p.miss = std::sqrt(missSum / std::max(1.0, used));
        p.ok = true;
        if (pass == 1)
            break;
        std::vector<double> sorted = residual;
        std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2), sorted.end());
        const double cut = std::max(3.0 * sorted[sorted.size() / 2], limit);
        size_t kept = 0;
        for (size_t k = 0; k < near.size(); ++k) {
            take[k] = residual[k] <= cut;
            kept += take[k] ? 1 : 0;
        }
        if (kept == near.size() || kept < static_cast<size_t>(m + 1))
            break;
    }
    return p;
}

std::vector<double> meanLab(const VkpMeasurementData& data, const std::vector<int>& rows)
{
    std::vector<double> mean(3, 0.0);
    for (int r : rows)
        for (int o = 0; o < 3; ++o)
            mean[o] += data.lab[3 * static_cast<size_t>(r) + o] / static_cast<double>(rows.size());
    return mean;
}

// L*, a* and b* each the middle of the copies' (of an even count, the mean of the two
// middle ones): what most copies read, whatever one misread copy reads.
std::vector<double> middleLab(const VkpMeasurementData& data, const std::vector<int>& rows)
{
    std::vector<double> middle(3), values(rows.size());
    for (int o = 0; o < 3; ++o) {
        for (size_t i = 0; i < rows.size(); ++i)
            values[i] = data.lab[3 * static_cast<size_t>(rows[i]) + o];
        std::sort(values.begin(), values.end());
        const size_t half = values.size() / 2;
        middle[o] = values.size() % 2 ? values[half] : 0.5 * (values[half - 1] + values[half]);
    }
    return middle;
}

// How far the copies spread: the distance from the copy furthest from their middle to
// the copy furthest from it (for two copies, their distance from each other; for one
// copy far off the others, its distance from them). Linear in the copies, so that a
// chart that prints one patch thousands of times costs no more than reading it.
double spreadOf(const VkpMeasurementData& data, const std::vector<int>& rows)
{
    const std::vector<double> middle = middleLab(data, rows);
    int outer = rows.front();
    double furthest = -1.0;
    for (int r : rows) {
        const double d = deltaE(&data.lab[3 * static_cast<size_t>(r)], middle.data());
        if (d > furthest) {
            furthest = d;
            outer = r;
        }
    }
    double spread = 0.0;
    for (int r : rows)
        spread = std::max(spread, deltaE(&data.lab[3 * static_cast<size_t>(r)], &data.lab[3 * static_cast<size_t>(outer)]));
    return spread;
}

// Beyond this many copies, copies that disagree without a majority are not sorted out
// one by one: no chart repeats a patch that often for a reason.
constexpr size_t copiesSortedLimit = 64;

// The copies gathered into sets that agree within limit (each copy within limit of
// another of its set), the largest first.
std::vector<std::vector<int>> agreeingSets(const VkpMeasurementData& data, const std::vector<int>& rows, double limit)
{
    std::vector<size_t> parent(rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        parent[i] = i;
    const auto root = [&parent](size_t i) {
        while (parent[i] != i)
            i = parent[i] = parent[parent[i]];
        return i;
    };
    for (size_t i = 0; i < rows.size(); ++i)
        for (size_t j = i + 1; j < rows.size(); ++j)
            if (deltaE(&data.lab[3 * static_cast<size_t>(rows[i])], &data.lab[3 * static_cast<size_t>(rows[j])]) <= limit) {
                const size_t a = root(i), b = root(j);
                parent[std::max(a, b)] = std::min(a, b);
            }
    std::map<size_t, std::vector<int>> byRoot;
    for (size_t i = 0; i < rows.size(); ++i)
        byRoot[root(i)].push_back(rows[i]);
    std::vector<std::vector<int>> sets;
    for (auto& s : byRoot)
        sets.push_back(std::move(s.second));
    std::stable_sort(sets.begin(), sets.end(), [](const std::vector<int>& a, const std::vector<int>& b) { return a.size() > b.size(); });
    return sets;
}

void judge(const VkpMeasurementData& data, VkpCopies::Group* group, double limit)
{
    std::vector<int> chosen;
    // Of three copies or more, the ones that read as most copies do, when they are
    // more than half.
    if (group->rows.size() >= 3) {
        const std::vector<double> middle = middleLab(data, group->rows);
        for (int r : group->rows)
            if (deltaE(&data.lab[3 * static_cast<size_t>(r)], middle.data()) <= limit)
                chosen.push_back(r);
        if (2 * chosen.size() <= group->rows.size())
            chosen.clear();
    }
    if (chosen.empty() && group->rows.size() <= copiesSortedLimit) {
        group->byNeighbours = true;
        const std::vector<std::vector<int>> sets = agreeingSets(data, group->rows, limit);
        const Prediction p = sets.size() >= 2 ? predict(data, group->rows, limit) : Prediction();
        if (p.ok) {
            std::vector<std::pair<double, size_t>> off;
            for (size_t s = 0; s < sets.size(); ++s)
                off.emplace_back(deltaE(meanLab(data, sets[s]).data(), p.lab), s);
            std::sort(off.begin(), off.end());
            const double tolerance = std::max(predictionTolerance * limit, 3.0 * p.miss);
            const double best = off[0].first, next = off[1].first;
            if (best <= tolerance && next >= std::max(2.0 * best, best + 0.5 * limit))
                chosen = sets[off[0].second];
        }
    }
    if (chosen.empty()) {
        group->decided = false;
        return;
    }
    group->kept = chosen;
    for (int r : group->rows)
        if (std::find(chosen.begin(), chosen.end(), r) == chosen.end()) {
            group->setAside.push_back(r);
            group->asideByNeighbours.push_back(group->byNeighbours);
        }
}

// How far one copy moves the mean of the copies, in Delta E00: the most that leaving
// out any one of them changes it. mover receives that copy (of equals, the later).
double moveOf(const VkpMeasurementData& data, const std::vector<int>& rows, int* mover = nullptr)
{
    const double n = static_cast<double>(rows.size());
    double sum[3] = {0.0, 0.0, 0.0};
    for (int r : rows)
        for (int o = 0; o < 3; ++o)
            sum[o] += data.lab[3 * static_cast<size_t>(r) + o];
    const double mean[3] = {sum[0] / n, sum[1] / n, sum[2] / n};
    double most = 0.0;
    for (int r : rows) {
        double without[3];
        for (int o = 0; o < 3; ++o)
            without[o] = (sum[o] - data.lab[3 * static_cast<size_t>(r) + o]) / (n - 1.0);
        const double move = VkpColour::deltaE00(mean, without);
        if (move >= most) {
            most = move;
            if (mover)
                *mover = r;
        }
    }
    return most;
}

double median(std::vector<double> values)
{
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

} // namespace

bool VkpCopies::allDecided() const
{
    return throughout.empty() && std::all_of(disagreeing.begin(), disagreeing.end(), [](const Group& g) { return g.decided; });
}

std::string VkpCopies::refusal(const VkpMeasurementData& data) const
{
    std::string text = throughout;
    for (const Group& g : disagreeing) {
        if (g.decided)
            continue;
        if (!text.empty())
            text += "\n";
        text += "the copies of " + deviceText(data, g.rows.front())
            + " disagree, and neither the other copies nor the neighbouring patches tell which is right:";
        for (size_t i = 0; i < g.rows.size(); ++i)
            text += (i ? "; " : " ") + data.patchName(g.rows[i]) + ", " + labText(data, g.rows[i]);
    }
    return text;
}

namespace {

std::string idOf(const VkpMeasurementData& data, int row)
{
    const int named = data.idColumn >= 0 ? data.idColumn : data.nameColumn;
    return named >= 0 ? data.rows[row][named].substr(0, 40) : std::string();
}

// "patch A1 (row 12)", or "row 12" where the file gives no id.
std::string notePatch(const std::string& id, int row)
{
    const std::string patch = "row " + std::to_string(row);
    return id.empty() ? patch : "patch " + id + " (" + patch + ")";
}

VkpCopyNote noteOf(const VkpMeasurementData& data, int row, VkpCopyNote::Kind kind)
{
    VkpCopyNote note;
    note.kind = kind;
    note.row = row + 1;
    note.id = idOf(data, row);
    note.device = deviceText(data, row);
    std::copy_n(&data.lab[3 * static_cast<size_t>(row)], 3, note.lab);
    return note;
}

} // namespace

std::vector<VkpCopyNote> VkpCopies::notes(const VkpMeasurementData& data) const
{
    std::vector<VkpCopyNote> aside, kept;
    for (const Group& g : disagreeing) {
        if (!g.decided)
            continue;
        const std::vector<double> keptMean = meanLab(data, g.kept);
        for (size_t i = 0; i < g.setAside.size(); ++i) {
            const int r = g.setAside[i];
            VkpCopyNote note = noteOf(data, r, VkpCopyNote::SetAside);
            const int used = g.kept.front();
            note.otherRow = used + 1;
            note.otherId = idOf(data, used);
            note.others = 1;
            std::copy_n(&data.lab[3 * static_cast<size_t>(used)], 3, note.otherLab);
            note.byNeighbours = g.asideByNeighbours[i];
            note.copies = static_cast<int>(g.rows.size());
            std::vector<int> with = g.kept;
            with.push_back(r);
            note.deltaE00 = VkpColour::deltaE00(keptMean.data(), meanLab(data, with).data());
            aside.push_back(std::move(note));
        }
        if (!g.keptMoving)
            continue;
        VkpCopyNote note = noteOf(data, g.mover, g.withinSpread ? VkpCopyNote::KeptWithinSpread : VkpCopyNote::KeptUndecided);
        std::vector<int> others;
        for (int r : g.kept)
            if (r != g.mover)
                others.push_back(r);
        note.others = static_cast<int>(others.size());
        if (others.size() == 1) {
            note.otherRow = others.front() + 1;
            note.otherId = idOf(data, others.front());
            std::copy_n(&data.lab[3 * static_cast<size_t>(others.front())], 3, note.otherLab);
        } else {
            const std::vector<double> middle = middleLab(data, others);
            std::copy_n(middle.data(), 3, note.otherLab);
        }
        note.copies = static_cast<int>(g.kept.size());
        note.deltaE00 = g.move;
        kept.push_back(std::move(note));
    }
    aside.insert(aside.end(), kept.begin(), kept.end());
    return aside;
}

std::string vkpCopyNotesText(const std::vector<VkpCopyNote>& notes)
{
    std::vector<const VkpCopyNote*> aside, moving;
    for (const VkpCopyNote& n : notes)
        (n.kind == VkpCopyNote::SetAside ? aside : moving).push_back(&n);
    // Where many copies are named, each kind gets one line, so that the whole note
    // stays short enough to be read (and to pass through the library's answer).
    const bool many = aside.size() + moving.size() > keptNamedLimit + 1;
    std::string text;
    const auto line = [&text](const std::string& next) { text += (text.empty() ? "" : "\n") + next; };
    const auto patch = [](const VkpCopyNote& n) { return notePatch(n.id, n.row); };
    const auto asideText = [&patch](const VkpCopyNote& n) {
        return labText(n.lab) + ", where " + notePatch(n.otherId, n.otherRow) + ", which agrees with "
            + (n.byNeighbours ? "its neighbours" : "the other copies") + ", reads " + labText(n.otherLab);
    };
    if (many && aside.size() > 1) {
        line(std::to_string(aside.size()) + " copies of patches printed more than once set aside as misread, each beyond the copy that"
             " agrees with the other copies or with its neighbours; the first, " + patch(*aside.front()) + " ("
             + aside.front()->device + "): " + asideText(*aside.front()));
    } else {
        for (const VkpCopyNote* n : aside)
            line(patch(*n) + " (" + n->device + ") set aside as misread: " + asideText(*n));
    }
    const auto moveText = [](double move) { return QByteArray::number(move, 'f', 2).toStdString() + " Delta E00"; };
    const auto reason = [](VkpCopyNote::Kind kind) {
        return kind == VkpCopyNote::KeptWithinSpread ? std::string("the copies lie within the file's usual spread between copies")
                                                     : std::string("neither the other copies nor the neighbouring patches tell which is right");
    };
    if (many && moving.size() > 1) {
        const VkpCopyNote* most = *std::max_element(moving.begin(), moving.end(),
                                                    [](const VkpCopyNote* a, const VkpCopyNote* b) { return a->deltaE00 < b->deltaE00; });
        const size_t within = static_cast<size_t>(std::count_if(
            moving.begin(), moving.end(), [](const VkpCopyNote* n) { return n->kind == VkpCopyNote::KeptWithinSpread; }));
        std::string why = "neither the other copies nor the neighbouring patches tell which copies are right";
        if (within == moving.size())
            why = "their copies lie within the file's usual spread between copies";
        else if (within > 0)
            why = "of those, " + std::to_string(within) + " lie within the file's usual spread between copies, and for the others " + why;
        line("the copies of " + std::to_string(moving.size()) + " patches printed more than once are averaged although one copy of each"
             " moves its patch's mean by more than " + oneDecimal(moveLimit) + " Delta E00, most " + patch(*most) + " ("
             + most->device + "), by " + moveText(most->deltaE00) + "; " + why);
        return text;
    }
    for (const VkpCopyNote* n : moving) {
        std::string next = patch(*n) + " (" + n->device + ") kept although it moves the mean of its " + std::to_string(n->copies)
            + " copies by " + moveText(n->deltaE00) + ": " + labText(n->lab) + ", where ";
        if (n->others == 1)
            next += notePatch(n->otherId, n->otherRow) + " reads " + labText(n->otherLab);
        else
            next += "the other copies read " + labText(n->otherLab) + " in the middle";
        line(next + "; " + reason(n->kind));
    }
    return text;
}

VkpCopies vkpJudgeCopies(const VkpMeasurementData& data)
{
    VkpCopies copies;
    const int n = data.patchCount();
    const int ch = data.channels();
    copies.used.assign(static_cast<size_t>(n), true);
    if (!data.hasColorimetry() || ch == 0 || ch > 15 || data.lab.size() < 3 * static_cast<size_t>(n))
        return copies;
    std::map<std::vector<long long>, std::vector<int>> byDevice;
    for (int r = 0; r < n; ++r) {
        std::vector<long long> key(static_cast<size_t>(ch));
        for (int c = 0; c < ch; ++c)
            key[c] = std::llround(data.device[static_cast<size_t>(r) * ch + c] * 1e6);
        byDevice[key].push_back(r);
    }
    std::vector<const std::vector<int>*> repeated;
    std::vector<double> spreads, moves;
    std::vector<int> movers;
    for (const auto& entry : byDevice) {
        if (entry.second.size() < 2)
            continue;
        repeated.push_back(&entry.second);
        spreads.push_back(spreadOf(data, entry.second));
        movers.push_back(entry.second.back());
        moves.push_back(moveOf(data, entry.second, &movers.back()));
    }
    double limit = agreementFloor, typical = 0.0;
    if (spreads.size() >= groupsForTypical) {
        typical = median(spreads);
        limit = std::max(limit, agreementTimesTypical * typical);
        // Where most copies would move their patch, no copy can be told misread by the
        // others: the measurement does not repeat, and a profile averaged from it would
        // be bent wherever the chart repeats a patch, and unknown elsewhere.
        const double typicalMove = median(moves);
        if (typicalMove > moveLimit) {
            copies.throughout = "the copies of the " + std::to_string(repeated.size())
                + " patches printed more than once disagree throughout: half of them lie more than " + oneDecimal(typical)
                + " Delta E*ab apart (up to " + oneDecimal(*std::max_element(spreads.begin(), spreads.end()))
                + "), and averaged they would move the profile by more than " + oneDecimal(typicalMove)
                + " Delta E00 at half of those patches; which copies are right cannot be told, so the chart must be measured again";
            copies.used.assign(static_cast<size_t>(n), false);
            return copies;
        }
    }
    for (size_t g = 0; g < repeated.size(); ++g) {
        // Copies far apart disagree, and so do copies that move their mean, and with it
        // the profile at that patch, by more than the move limit.
        const bool spread = spreads[g] > limit, moved = moves[g] > moveLimit;
        if (!spread && !moved)
            continue;
        VkpCopies::Group group;
        group.rows = *repeated[g];
        // Copies that only move the mean lie closer than the limit: they are told apart
        // within their own spread, yet never closer than the file's noise.
        const auto tightLimit = [&](double groupSpread) {
            return std::min(limit, std::max(movedShare * groupSpread, movedTimesTypical * typical));
        };
        if (spread) {
            judge(data, &group, limit);
        } else if (spreads[g] > tightLimit(spreads[g])) {
            judge(data, &group, tightLimit(spreads[g]));
        } else {
            // Within the file's usual spread: readings as noisy as the rest, none of them
            // to be told misread.
            group.decided = false;
            group.withinSpread = true;
        }
        // The copies that agree within the agreement limit may still hold one that moves
        // their mean: of three copies, two that agree tell a third read 5 Delta E*ab off
        // as surely as one read 20 off, so they are judged again within the tighter limit.
        if (spread && group.decided && group.kept.size() >= 2 && moveOf(data, group.kept) > moveLimit) {
            const double keptSpread = spreadOf(data, group.kept);
            if (keptSpread > tightLimit(keptSpread)) {
                VkpCopies::Group inner;
                inner.rows = group.kept;
                judge(data, &inner, tightLimit(keptSpread));
                if (inner.decided) {
                    group.kept = inner.kept;
                    std::vector<std::pair<int, bool>> aside;
                    for (size_t i = 0; i < group.setAside.size(); ++i)
                        aside.emplace_back(group.setAside[i], group.asideByNeighbours[i]);
                    for (size_t i = 0; i < inner.setAside.size(); ++i)
                        aside.emplace_back(inner.setAside[i], inner.asideByNeighbours[i]);
                    std::sort(aside.begin(), aside.end());
                    group.setAside.clear();
                    group.asideByNeighbours.clear();
                    for (const auto& a : aside) {
                        group.setAside.push_back(a.first);
                        group.asideByNeighbours.push_back(a.second);
                    }
                }
            } else {
                group.withinSpread = true;
            }
        }
        // Copies that move the mean but cannot be told apart are no reason to refuse the
        // press: they are averaged, and named.
        if (!spread && !group.decided) {
            group.decided = true;
            group.byNeighbours = false;
            group.kept = group.rows;
            group.setAside.clear();
            group.asideByNeighbours.clear();
        }
        if (group.decided && group.kept.size() >= 2) {
            int mover = group.kept.back();
            const double move = group.setAside.empty() ? moves[g] : moveOf(data, group.kept, &mover);
            if (group.setAside.empty())
                mover = movers[g];
            if (move > moveLimit) {
                group.keptMoving = true;
                group.mover = mover;
                group.move = move;
            }
        }
        for (int r : group.rows)
            if (!group.decided || std::find(group.setAside.begin(), group.setAside.end(), r) != group.setAside.end())
                copies.used[static_cast<size_t>(r)] = false;
        copies.disagreeing.push_back(std::move(group));
    }
    // In the table's order, so that the notes read as the file does.
    std::sort(copies.disagreeing.begin(), copies.disagreeing.end(),
              [](const VkpCopies::Group& a, const VkpCopies::Group& b) { return a.rows.front() < b.rows.front(); });
    return copies;
}
