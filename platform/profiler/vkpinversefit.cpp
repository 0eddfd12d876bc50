/*
 * Moves the node values of a three-input table so that interpolating it and passing the result
 * through a forward model comes closer to given target colours. Each pass evaluates the model and
 * its Jacobian at the samples, then solves by conjugate gradients for one joint step of the nodes.
 * The system matrix is not stored as a whole: its product with a vector runs from nodes to samples
 * and back over shared weights and slot numbers. Limits and preconditioner blocks are settled per
 * node before a solve and must not change during it. The step is then added to the table and
 * projected into the ink limits.
 */
#include "platform/profiler/vkpinversefit.h"

#include "platform/profiler/vkpgridfit.h"
#include "platform/profiler/vkpparallel.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

constexpr int cellNodes = 4;  // a tetrahedron of a three-input table

// body(begin, end) over [0, count) split into one range per worker.
void parallelRanges(int threads, int count, const std::function<void(int, int)>& body)
{
    // A worker gets at least 256 items unless there is only one worker. With 8 threads and 1000
    // items, 1000 / 256 gives 3 workers and chunks of 334, the last range being 668 to 1000. The
    // inner max keeps the bounds of clamp valid for short inputs.
    const int workers = std::clamp(threads, 1, std::max(1, count / 256));
    const int chunk = (count + workers - 1) / workers;
    vkpParallelFor(workers, workers, [&](int t) {
        const int begin = t * chunk;
        const int end = std::min(count, begin + chunk);
        if (begin < end)
            body(begin, end);
    });
}

// Inverse of a small symmetric positive definite matrix by Gauss-Jordan
// elimination; false when singular.
bool invert(int n, std::vector<double> a, double* inverse)
{
    // The matrix comes in by value because the elimination destroys it. On a false return the
    // output is left half reduced, so the caller has to overwrite it.
    std::fill(inverse, inverse + n * n, 0.0);
    for (int i = 0; i < n; ++i)
        inverse[i * n + i] = 1.0;
    for (int c = 0; c < n; ++c) {
        int pivot = c;
        for (int r = c + 1; r < n; ++r)
            if (std::fabs(a[r * n + c]) > std::fabs(a[pivot * n + c]))
                pivot = r;
        // The threshold is absolute and catches only a pivot that is practically zero; a badly
        // conditioned matrix still passes.
        if (std::fabs(a[pivot * n + c]) < 1e-300)
            return false;
        for (int k = 0; k < n; ++k) {
            std::swap(a[c * n + k], a[pivot * n + k]);
            std::swap(inverse[c * n + k], inverse[pivot * n + k]);
        }
        const double d = 1.0 / a[c * n + c];
        for (int k = 0; k < n; ++k) {
            a[c * n + k] *= d;
            inverse[c * n + k] *= d;
        }
        for (int r = 0; r < n; ++r) {
            if (r == c || a[r * n + c] == 0.0)
                continue;
            // The factor is read before the row changes, since the loop below turns this very
            // element into zero at k == c.
            const double f = a[r * n + c];
            for (int k = 0; k < n; ++k) {
                a[r * n + k] -= f * a[c * n + k];
                inverse[r * n + k] -= f * inverse[c * n + k];
            }
        }
    }
    return true;
}

} // namespace

// Works on the table in place: an abort returns false but keeps the steps of the iterations
// already completed. The fixed buffers below hold 16 values per node, so the table may have at
// most 16 outputs.
bool VkpInverseFit::fit(VkpGridFit& table, const std::vector<double>& positions, const std::vector<double>& colours,
                        const Forward& forward, const Project& project, const Options& options)
{
    const int ch = table.outputs();
    const int count = static_cast<int>(colours.size() / 3);
    // No samples, or a table of another shape, counts as success and leaves the table untouched.
    // Three inputs are required because the four-node cells and the three strides below assume
    // them.
    if (count == 0 || table.inputs() != 3 || ch < 1)
        return true;
    std::vector<double>& values = table.values();
    // Copied before anything moves, so the tie pulls towards the starting table in every iteration
    // and not merely towards the previous step.
    const std::vector<double> anchor = values;

    // The tetrahedron of every sample; only the nodes that some sample
    // touches are unknowns.
    std::vector<int> node(static_cast<size_t>(count) * cellNodes);
    std::vector<double> weight(static_cast<size_t>(count) * cellNodes);
    // Stays -1 for nodes that no sample weights and for fixed ones; later code reads a negative
    // slot as a node that does not move.
    std::vector<int> slotOfNode(table.nodeCount(), -1);
    std::vector<int> nodeOfSlot;
    parallelRanges(options.threads, count, [&](int begin, int end) {
        int idx[16];
        double w[16];
        for (int s = begin; s < end; ++s) {
            table.cellWeights(&positions[3 * static_cast<size_t>(s)], idx, w);
            std::copy(idx, idx + cellNodes, &node[static_cast<size_t>(s) * cellNodes]);
            std::copy(w, w + cellNodes, &weight[static_cast<size_t>(s) * cellNodes]);
        }
    });
    // A list of any length other than the node count is ignored, and then no node is fixed.
    const bool anyFixed = options.fixed.size() == static_cast<size_t>(table.nodeCount());
    // Slots are numbered serially in sample order, so the numbering does not depend on the thread
    // count. Corners of zero weight are passed over: they would add unknowns that no colour
    // determines.
    for (size_t e = 0; e < node.size(); ++e)
        if (weight[e] > 0.0 && slotOfNode[node[e]] < 0 && !(anyFixed && options.fixed[node[e]])) {
            slotOfNode[node[e]] = static_cast<int>(nodeOfSlot.size());
            nodeOfSlot.push_back(node[e]);
        }
    const int slots = static_cast<int>(nodeOfSlot.size());
    const size_t n = static_cast<size_t>(slots) * ch;
    // Samples of each slot (compressed rows), so that every sum over the
    // samples of a node runs on one thread.
    std::vector<int> rowStart(slots + 1, 0);
    // Held nodes have no slot: their values enter as constants.
    for (size_t e = 0; e < node.size(); ++e)
        if (weight[e] > 0.0 && slotOfNode[node[e]] >= 0)
            ++rowStart[slotOfNode[node[e]] + 1];
    // Turns counts into offsets: counts of 2, 3 and 1, stored one place up as 0, 2, 3, 1, become
    // 0, 2, 5, 6, so slot 1 owns entries 2 to 4.
    std::partial_sum(rowStart.begin(), rowStart.end(), rowStart.begin());
    std::vector<int> entries(rowStart.back());
    {
        // A write cursor per slot, on a copy so that rowStart stays intact. An entry number is
        // enough to find everything later: divided by cellNodes it gives the sample, and it
        // indexes the weight directly.
        std::vector<int> fill(rowStart.begin(), rowStart.end() - 1);
        for (size_t e = 0; e < node.size(); ++e)
            if (weight[e] > 0.0 && slotOfNode[node[e]] >= 0)
                entries[fill[slotOfNode[node[e]]]++] = static_cast<int>(e);
    }

    const double tie = options.anchorWeight;
    // Damping appears in the matrix but not in the right-hand side, so it shortens a step without
    // pulling towards the anchor. The constant part keeps the diagonal positive even when the tie
    // is 0.
    const double damping = 1e-3 * tie + 1e-9;
    std::vector<double> metric(static_cast<size_t>(count) * ch * ch), gradient(static_cast<size_t>(count) * ch);
    std::vector<double> b(n), x(n), r(n), z(n), p(n), q(n), sampleVector(static_cast<size_t>(count) * ch);
    std::vector<double> blockInverse(static_cast<size_t>(slots) * ch * ch);
    // Elements are char because several threads write neighbouring ones at once and constrain
    // takes their address; the packed bits of a vector of bool allow neither.
    std::vector<char> held(n), atTotal(slots);
    // The step of a node leaves alone the inks held at a bound and, at the
    // total, keeps their sum: P v for the node's constraints.
    auto constrain = [&](int k, double* v) {
        // A projection, so applying it twice changes nothing more. At the total, with the third
        // ink held, (0.3, 0.1, 0.2) has a free sum of 0.4 over two inks and becomes (0.1, -0.1,
        // 0).
        const char* h = &held[static_cast<size_t>(k) * ch];
        double sum = 0.0;
        int free = 0;
        for (int c = 0; c < ch; ++c) {
            if (h[c]) {
                v[c] = 0.0;
                continue;
            }
            sum += v[c];
            ++free;
        }
        if (!atTotal[k] || free == 0)
            return;
        for (int c = 0; c < ch; ++c)
            if (!h[c])
                v[c] -= sum / free;
    };
    const std::vector<double> upper = options.upper.size() == static_cast<size_t>(ch) ? options.upper : std::vector<double>(ch, 1.0);
    const bool nodeCaps = options.nodeUpper.size() == static_cast<size_t>(table.nodeCount()) * ch;

    // The smoothness term, gathered per node so that each thread writes
    // only its own nodes: node n sits in the second differences centred at
    // n - s (weight 1), n (weight -2) and n + s (weight 1) along each axis
    // where those centres are inner nodes. at(node, c) reads the values the
    // term acts on.
    const int gn = table.resolution();
    std::vector<double> smooth(ch, 0.0);
    bool smoothing = false;
    for (int c = 0; c < ch && c < static_cast<int>(options.smoothness.size()); ++c) {
        smooth[c] = options.smoothness[c];
        smoothing = smoothing || smooth[c] > 0.0;
    }
    // The first input varies slowest. With 17 nodes per axis the strides are 289, 17 and 1, so
    // node 307 lies at position 1 on all three axes.
    int strides[3] = {gn * gn, gn, 1};
    const bool nodeFactors = options.nodeSmoothness.size() == static_cast<size_t>(table.nodeCount());
    auto factor = [&](int centre) { return nodeFactors ? options.nodeSmoothness[static_cast<size_t>(centre)] : 1.0; };
    auto smoothGather = [&](int node, const auto& at, double* out) {
        for (int d = 0; d < 3; ++d) {
            const int s = strides[d];
            const int position = (node / s) % gn;
            for (int offset = -1; offset <= 1; ++offset) {
                const int centre = position + offset;
                // Keeps both neighbours of the centre on the same grid line. A node at position 0
                // therefore takes part only in the difference centred at 1.
                if (centre < 1 || centre > gn - 2)
                    continue;
                const int cn = node + offset * s;
                const double coefficient = (offset == 0 ? -2.0 : 1.0) * factor(cn);
                for (int c = 0; c < ch; ++c) {
                    if (smooth[c] <= 0.0)
                        continue;
                    // For neighbours at 0.2 around a node at 0.5 the difference is -0.6; times the
                    // centre's coefficient of -2 it gives +1.2, which the right-hand side
                    // subtracts, so the peak is pushed down.
                    const double dd = at(cn - s, c) - 2.0 * at(cn, c) + at(cn + s, c);
                    out[c] += smooth[c] * coefficient * dd;
                }
            }
        }
    };
    // The diagonal of that term at a node.
    auto smoothDiagonal = [&](int node, int c) {
        // Sums the squared coefficients 1, 4 and 1. A node well inside the grid with factors of 1
        // gets 6 per axis, 18 in all. It must match smoothGather, or the preconditioner no longer
        // fits the matrix.
        double sum = 0.0;
        for (int d = 0; d < 3; ++d) {
            const int position = (node / strides[d]) % gn;
            for (int offset = -1; offset <= 1; ++offset) {
                const int centre = position + offset;
                if (centre >= 1 && centre <= gn - 2)
                    sum += (offset == 0 ? 4.0 : 1.0) * factor(node + offset * strides[d]);
            }
        }
        return smooth[c] * sum;
    };

    // y = A v: the summed colour metric of the samples plus the tie.
    auto apply = [&](const std::vector<double>& v, std::vector<double>& y) {
        parallelRanges(options.threads, count, [&](int begin, int end) {
            double t[16];
            for (int s = begin; s < end; ++s) {
                // The ink change at the sample that the node steps in v would cause. Nodes without
                // a slot are skipped, as their step is zero.
                std::fill(t, t + ch, 0.0);
                for (int k = 0; k < cellNodes; ++k) {
                    const double w = weight[s * cellNodes + k];
                    const int slot = slotOfNode[node[s * cellNodes + k]];
                    if (w <= 0.0 || slot < 0)
                        continue;
                    const double* vk = &v[static_cast<size_t>(slot) * ch];
                    for (int c = 0; c < ch; ++c)
                        t[c] += w * vk[c];
                }
                const double* m = &metric[static_cast<size_t>(s) * ch * ch];
                double* out = &sampleVector[static_cast<size_t>(s) * ch];
                for (int i = 0; i < ch; ++i) {
                    double sum = 0.0;
                    for (int j = 0; j < ch; ++j)
                        sum += m[i * ch + j] * t[j];
                    out[i] = sum;
                }
            }
        });
        parallelRanges(options.threads, slots, [&](int begin, int end) {
            for (int k = begin; k < end; ++k) {
                double* yk = &y[static_cast<size_t>(k) * ch];
                const double* vk = &v[static_cast<size_t>(k) * ch];
                // Assigns where the later terms add, so y needs no clearing beforehand.
                for (int c = 0; c < ch; ++c)
                    yk[c] = (tie + damping) * vk[c];
                if (smoothing)
                    smoothGather(nodeOfSlot[k], [&](int other, int c) {
                        // v holds steps, not values: a node without a slot contributes 0 here,
                        // while the right-hand side reads its real value from the table.
                        const int slot = slotOfNode[other];
                        return slot < 0 ? 0.0 : v[static_cast<size_t>(slot) * ch + c];
                    }, yk);
                for (int e = rowStart[k]; e < rowStart[k + 1]; ++e) {
                    const int entry = entries[e];
                    const double w = weight[entry];
                    const double* sv = &sampleVector[static_cast<size_t>(entry / cellNodes) * ch];
                    for (int c = 0; c < ch; ++c)
                        yk[c] += w * sv[c];
                }
                // The result is P A v + (v - P v). Directions the constraints forbid pass through
                // unchanged, which keeps the operator invertible; a held ink simply returns its
                // own input.
                double own[16];
                std::copy(vk, vk + ch, own);
                constrain(k, own);
                constrain(k, yk);
                for (int c = 0; c < ch; ++c)
                    yk[c] += vk[c] - own[c];
            }
        });
    };

    for (int iteration = 0; iteration < options.iterations; ++iteration) {
        if (options.abort && options.abort->load())
            return false;
        // Linearise the forward model at the colours the table gives now.
        parallelRanges(options.threads, count, [&](int begin, int end) {
            double device[16], colour[3], jacobian[3 * 16];
            for (int s = begin; s < end; ++s) {
                std::fill(device, device + ch, 0.0);
                for (int k = 0; k < cellNodes; ++k) {
                    const double w = weight[s * cellNodes + k];
                    const double* v = &values[static_cast<size_t>(node[s * cellNodes + k]) * ch];
                    for (int c = 0; c < ch; ++c)
                        device[c] += w * v[c];
                }
                forward(device, colour, jacobian);
                double residual[3];
                // Model minus target, so the descent direction is the negative gradient; the
                // right-hand side subtracts it accordingly.
                for (int i = 0; i < 3; ++i)
                    residual[i] = colour[i] - colours[3 * static_cast<size_t>(s) + i];
                double* m = &metric[static_cast<size_t>(s) * ch * ch];
                double* g = &gradient[static_cast<size_t>(s) * ch];
                for (int i = 0; i < ch; ++i) {
                    g[i] = 0.0;
                    for (int o = 0; o < 3; ++o)
                        g[i] += jacobian[o * ch + i] * residual[o];
                    // J^T J has rank 3 at most. With four or more inks a sample leaves some ink
                    // combinations undecided, and the tie and smoothness settle those.
                    for (int j = 0; j < ch; ++j) {
                        double sum = 0.0;
                        for (int o = 0; o < 3; ++o)
                            sum += jacobian[o * ch + i] * jacobian[o * ch + j];
                        m[i * ch + j] = sum;
                    }
                }
            }
        });
        // Right-hand side, the variables held at a limit they push against,
        // and the inverted diagonal blocks for the preconditioner.
        parallelRanges(options.threads, slots, [&](int begin, int end) {
            std::vector<double> block(static_cast<size_t>(ch) * ch);
            for (int k = begin; k < end; ++k) {
                const size_t nodeBase = static_cast<size_t>(nodeOfSlot[k]) * ch;
                std::fill(block.begin(), block.end(), 0.0);
                double* bk = &b[static_cast<size_t>(k) * ch];
                for (int c = 0; c < ch; ++c) {
                    // Zero in the first iteration, when the values still equal the anchor.
                    bk[c] = -tie * (values[nodeBase + c] - anchor[nodeBase + c]);
                    block[c * ch + c] = tie + damping + (smoothing ? smoothDiagonal(nodeOfSlot[k], c) : 0.0);
                }
                if (smoothing) {
                    double pull[16] = {0};
                    // Reads the table itself, so moving nodes are also smoothed against neighbours
                    // that are fixed or that no sample touches.
                    smoothGather(nodeOfSlot[k], [&](int other, int c) { return values[static_cast<size_t>(other) * ch + c]; }, pull);
                    for (int c = 0; c < ch; ++c)
                        bk[c] -= pull[c];
                }
                for (int e = rowStart[k]; e < rowStart[k + 1]; ++e) {
                    const int entry = entries[e];
                    const double w = weight[entry];
                    const size_t s = static_cast<size_t>(entry / cellNodes);
                    for (int c = 0; c < ch; ++c)
                        bk[c] -= w * gradient[s * ch + c];
                    // The weight enters twice, once from node to sample and once back: a node with
                    // weight 0.5 takes a quarter of the sample's metric.
                    for (int i = 0; i < ch * ch; ++i)
                        block[i] += w * w * metric[s * ch * ch + i];
                }
                double inkSum = 0.0, push = 0.0;
                for (int c = 0; c < ch; ++c) {
                    const double v = values[nodeBase + c];
                    // bk points where the node wants to go, so an ink at 0 is held only while
                    // pushed lower and is free to rise. This is decided afresh in each iteration,
                    // and has to happen before constrain alters bk.
                    const bool atLow = v <= 1e-9 && bk[c] < 0.0;
                    const double cap = nodeCaps ? std::min(upper[c], options.nodeUpper[nodeBase + c]) : upper[c];
                    const bool atHigh = v >= cap - 1e-9 && bk[c] > 0.0;
                    held[static_cast<size_t>(k) * ch + c] = atLow || atHigh || cap <= 1e-9;
                    inkSum += v;
                    if (!(atLow || atHigh))
                        push += bk[c];
                }
                // The sum is frozen only while the inks not held push it up together: +0.2 and
                // -0.05 give 0.15 and freeze it, whereas a negative push lets the node leave the
                // limit.
                atTotal[k] = options.total > 0.0 && inkSum >= options.total - 1e-9 && push > 0.0;
                constrain(k, bk);
                // The block seen through the constraints: P B P + (I - P).
                double projection[16 * 16];
                // Constraining the unit vectors yields the columns of P. P is symmetric, so
                // reading it by row or by column below makes no difference.
                for (int j = 0; j < ch; ++j) {
                    double* column = &projection[j * ch];
                    std::fill(column, column + ch, 0.0);
                    column[j] = 1.0;
                    constrain(k, column);
                }
                double left[16 * 16] = {};
                for (int i = 0; i < ch; ++i)
                    for (int j = 0; j < ch; ++j)
                        for (int l = 0; l < ch; ++l)
                            left[i * ch + j] += block[i * ch + l] * projection[j * ch + l];
                for (int i = 0; i < ch; ++i)
                    for (int j = 0; j < ch; ++j) {
                        // Adding I - P gives a held ink a 1 on the diagonal; without it, P B P
                        // would have a zero row there and could not be inverted.
                        double sum = (i == j ? 1.0 : 0.0) - projection[j * ch + i];
                        for (int l = 0; l < ch; ++l)
                            sum += projection[i * ch + l] * left[l * ch + j];
                        block[i * ch + j] = sum;
                    }
                if (!invert(ch, block, &blockInverse[static_cast<size_t>(k) * ch * ch])) {
                    // Falls back to plain diagonal scaling; the block is cleared first because
                    // invert leaves partial results behind.
                    std::fill(&blockInverse[static_cast<size_t>(k) * ch * ch], &blockInverse[static_cast<size_t>(k + 1) * ch * ch], 0.0);
                    for (int c = 0; c < ch; ++c)
                        blockInverse[static_cast<size_t>(k) * ch * ch + c * ch + c] = 1.0 / (tie + damping);
                }
            }
        });
        // Solves each node by itself and ignores its coupling to other nodes, which the conjugate
        // gradients then work out.
        auto precondition = [&](const std::vector<double>& in, std::vector<double>& out) {
            for (int k = 0; k < slots; ++k) {
                const double* m = &blockInverse[static_cast<size_t>(k) * ch * ch];
                for (int i = 0; i < ch; ++i) {
                    double sum = 0.0;
                    for (int j = 0; j < ch; ++j)
                        sum += m[i * ch + j] * in[static_cast<size_t>(k) * ch + j];
                    out[static_cast<size_t>(k) * ch + i] = sum;
                }
            }
        };

        // Preconditioned conjugate gradients from zero.
        std::fill(x.begin(), x.end(), 0.0);
        // With x at zero the residual is b itself, which saves one product with the matrix.
        r = b;
        precondition(r, z);
        p = z;
        double rz = std::inner_product(r.begin(), r.end(), z.begin(), 0.0);
        // Each Gauss-Newton step only needs its direction to a few digits.
        const double tolerance = 1e-8 * std::max(1e-300, std::inner_product(b.begin(), b.end(), b.begin(), 0.0));
        // When nothing is left to improve, rz is 0 and the loop is skipped, leaving a zero step.
        // The same test guards the division by rz below.
        for (int it = 0; it < 300 && rz > 0.0; ++it) {
            if (options.abort && options.abort->load())
                return false;
            apply(p, q);
            const double pq = std::inner_product(p.begin(), p.end(), q.begin(), 0.0);
            // Only rounding or a matrix that is not positive along p leads here; the x reached so
            // far is used.
            if (pq <= 0.0)
                break;
            const double step = rz / pq;
            double rr = 0.0;
            for (size_t i = 0; i < n; ++i) {
                x[i] += step * p[i];
                r[i] -= step * q[i];
                rr += r[i] * r[i];
            }
            // Both sides are squared lengths, so 1e-8 means the residual has shrunk to 1e-4 of the
            // right-hand side.
            if (rr < tolerance)
                break;
            precondition(r, z);
            const double rzNew = std::inner_product(r.begin(), r.end(), z.begin(), 0.0);
            const double beta = rzNew / rz;
            rz = rzNew;
            for (size_t i = 0; i < n; ++i)
                p[i] = z[i] + beta * p[i];
        }
        for (int k = 0; k < slots; ++k) {
            double* v = &values[static_cast<size_t>(nodeOfSlot[k]) * ch];
            for (int c = 0; c < ch; ++c) {
                // The constraints cover only limits already reached when the step was computed, so
                // a full step can still overshoot. The cap per node is applied here because
                // project receives the values without the node they belong to.
                v[c] += x[static_cast<size_t>(k) * ch + c];
                if (nodeCaps)
                    v[c] = std::min(v[c], options.nodeUpper[static_cast<size_t>(nodeOfSlot[k]) * ch + c]);
            }
            project(v);
        }
        if (options.progress)
            options.progress(double(iteration + 1) / options.iterations);
    }
    return true;
}
