/*
 * Fits a regular grid of nodes over inputs in 0..1 to scattered weighted points, and reads it by
 * interpolation. cellWeights() turns an input into nodes and weights; evaluate() sums the table
 * over them, and fit() takes the same weights as the rows of a least-squares problem, so it fits
 * the very interpolation that is read later. fit() first solves a coarser grid, samples that into
 * its table as a start, then runs conjugate gradients for each output on its own. In the table a
 * node's outputs lie side by side and the last input runs fastest.
 */
#include "platform/profiler/vkpgridfit.h"

#include "platform/profiler/vkpparallel.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// Cells of up to this many nodes are combined on the stack (up to nine
// inputs); wider tables take the heap.
constexpr int stackCellNodes = 256;

// Point i owns cellSize consecutive entries from i * cellSize on in both vectors; its interpolated
// value is the sum of weight times table value over them.
struct SparseRows {
    std::vector<int> index;     // cellNodes() per point
    std::vector<double> weight; // cellNodes() per point, unused entries 0
    int count = 0;
};

// An input as a place in the grid: 0..1, and 0 for a NaN, which std::clamp would pass
// on and which would then become a node index far outside the table.
double unitInput(double v)
{
    // The comparison is false for a NaN, which so takes the same branch as a negative input.
    return v > 0.0 ? std::min(v, 1.0) : 0.0;
}

} // namespace

VkpGridFit::VkpGridFit(int inputs, int outputs, int resolution)
    : in(inputs)
    , out(outputs)
    , res(std::max(2, resolution))
{
    stride.assign(in, 1);
    // Four inputs at 17 nodes get the strides 4913, 289, 17 and 1, and 83521 nodes in all.
    for (int d = in - 2; d >= 0; --d)
        stride[d] = stride[d + 1] * res;
    nodes = stride.empty() ? 1 : stride[0] * res;
    table.assign(static_cast<size_t>(nodes) * out, 0.0);
    // Little CMS: one input linear, two bilinear, three tetrahedral, and
    // each further input linear between two evaluations of the rest.
    lead = in >= 3 ? in - 3 : in;
    // Four inputs give lead 1 and 2 * 4 = 8 nodes; three give one simplex of 4; two give 4
    // corners, each with a single node.
    cellSize = (1 << lead) * (in - lead + 1);
}

// Fills cellSize entries of both arrays and returns that number. The weights are not negative and
// add up to 1, so a constant table reads back as its constant.
int VkpGridFit::cellWeights(const double* input, int* nodeIndex, double* weight) const
{
    int base = 0;
    double frac[16];
    for (int d = 0; d < in; ++d) {
        const double x = unitInput(input[d]) * (res - 1);
        int cell = static_cast<int>(x);
        // The last node starts no cell, so an input of 1 moves to the cell below with a fraction
        // of 1: with 5 nodes, x = 4 becomes cell 3. Without this the steps up from the corner
        // would leave the table.
        if (cell >= res - 1)
            cell = res - 2;
        frac[d] = x - cell;
        base += cell * stride[d];
    }
    // The simplex of the trailing inputs: walk from the corner along their
    // axes in the order of falling fractions.
    int order[16];
    const int m = in - lead;
    for (int i = 0; i < m; ++i)
        order[i] = lead + i;
    std::sort(order, order + m, [&](int a, int b) { return frac[a] > frac[b]; });
    int k = 0;
    for (int corner = 0; corner < (1 << lead); ++corner) {
        double scale = 1.0;
        int node = base;
        for (int d = 0; d < lead; ++d) {
            const bool high = corner & (1 << (lead - 1 - d));
            scale *= high ? frac[d] : 1.0 - frac[d];
            node += high ? stride[d] : 0;
        }
        // Each weight is the drop from one fraction to the next, starting at 1 and ending at 0.
        // Fractions 0.7, 0.2, 0.5 are walked as 0.7, 0.5, 0.2 and give 0.3, 0.2, 0.3, 0.2.
        double previous = 1.0;
        for (int i = 0; i < m; ++i) {
            nodeIndex[k] = node;
            weight[k++] = (previous - frac[order[i]]) * scale;
            previous = frac[order[i]];
            node += stride[order[i]];
        }
        nodeIndex[k] = node;
        weight[k++] = previous * scale;
    }
    return k;
}

void VkpGridFit::evaluate(const double* input, double* output) const
{
    int idxStack[stackCellNodes];
    double wStack[stackCellNodes];
    std::vector<int> idxHeap;
    std::vector<double> wHeap;
    int* idx = idxStack;
    double* w = wStack;
    if (cellSize > stackCellNodes) {
        idxHeap.resize(cellSize);
        wHeap.resize(cellSize);
        idx = idxHeap.data();
        w = wHeap.data();
    }
    const int n = cellWeights(input, idx, w);
    for (int o = 0; o < out; ++o)
        output[o] = 0.0;
    for (int k = 0; k < n; ++k) {
        const double* v = &table[static_cast<size_t>(idx[k]) * out];
        for (int o = 0; o < out; ++o)
            output[o] += w[k] * v[o];
    }
}

// Also fills jacobian, one row of in slopes per output, by unit of input. An input beyond 0..1 is
// clamped first and so gets the slopes of the edge cell, not 0.
void VkpGridFit::evaluate(const double* input, double* output, double* jacobian) const
{
    int base = 0;
    double frac[16];
    for (int d = 0; d < in; ++d) {
        const double x = unitInput(input[d]) * (res - 1);
        int cell = static_cast<int>(x);
        if (cell >= res - 1)
            cell = res - 2;
        frac[d] = x - cell;
        base += cell * stride[d];
    }
    for (int o = 0; o < out; ++o)
        output[o] = 0.0;
    std::fill(jacobian, jacobian + out * in, 0.0);
    // A fraction grows by res - 1 per unit of input, so slopes taken by fraction are scaled by
    // this.
    const double cells = res - 1;
    int order[16];
    const int m = in - lead;
    for (int i = 0; i < m; ++i)
        order[i] = lead + i;
    std::sort(order, order + m, [&](int a, int b) { return frac[a] > frac[b]; });
    std::vector<double> valueHeap;
    double valueStack[64];
    double* value = valueStack;
    if (out > 64) {
        valueHeap.resize(out);
        value = valueHeap.data();
    }
    for (int corner = 0; corner < (1 << lead); ++corner) {
        // The corner's weight, and its slope along each leading input.
        double scale = 1.0, slope[16];
        int node = base;
        for (int d = 0; d < lead; ++d) {
            const bool high = corner & (1 << (lead - 1 - d));
            scale *= high ? frac[d] : 1.0 - frac[d];
            node += high ? stride[d] : 0;
        }
        // The weight is a product of one factor per leading input, so its slope along d is the
        // product of the others, negative on the low side. They are multiplied afresh because
        // dividing scale by d's factor would fail where that is 0.
        for (int d = 0; d < lead; ++d) {
            double rest = 1.0;
            for (int e = 0; e < lead; ++e) {
                if (e == d)
                    continue;
                const bool high = corner & (1 << (lead - 1 - e));
                rest *= high ? frac[e] : 1.0 - frac[e];
            }
            slope[d] = (corner & (1 << (lead - 1 - d))) ? rest : -rest;
        }
        // The simplex of the trailing inputs at this corner: its value, and
        // (times the corner's weight) its slopes.
        std::fill(value, value + out, 0.0);
        double previous = 1.0;
        for (int i = 0; i < m; ++i) {
            const double* v = &table[static_cast<size_t>(node) * out];
            const int nextNode = node + stride[order[i]];
            const double* next = &table[static_cast<size_t>(nextNode) * out];
            const double w = previous - frac[order[i]];
            for (int o = 0; o < out; ++o) {
                value[o] += w * v[o];
                // Each step of the walk follows a single axis, so the difference between its two
                // nodes is this simplex's whole slope along that axis.
                jacobian[o * in + order[i]] += scale * cells * (next[o] - v[o]);
            }
            previous = frac[order[i]];
            node = nextNode;
        }
        const double* v = &table[static_cast<size_t>(node) * out];
        // The leading slopes need the finished value of the simplex, hence only after the walk.
        for (int o = 0; o < out; ++o) {
            value[o] += previous * v[o];
            output[o] += scale * value[o];
            for (int d = 0; d < lead; ++d)
                jacobian[o * in + d] += cells * slope[d] * value[o];
        }
    }
}

// f receives a node's place, 0..1 per input, and writes its out values straight into the table.
void VkpGridFit::sample(const std::function<void(const double*, double*)>& f)
{
    std::vector<double> x(in);
    for (int n = 0; n < nodes; ++n) {
        int rest = n;
        for (int d = 0; d < in; ++d) {
            x[d] = double(rest / stride[d]) / (res - 1);
            rest %= stride[d];
        }
        f(x.data(), &table[static_cast<size_t>(n) * out]);
    }
}

// Minimises the weighted mean squared error plus the smoothing term. The size of weights sets the
// number of points. With no points the table stays as it is and the result is true; false means
// aborted, when some outputs may be solved and others still hold their start.
bool VkpGridFit::fit(const std::vector<double>& points, const std::vector<double>& targets,
                     const std::vector<double>& weights, const Options& options)
{
    const int count = static_cast<int>(weights.size());
    if (count == 0)
        return true;

    // Coarse-to-fine: the solution on a grid of about half the resolution
    // starts the solver here, so the slow smooth modes are already settled.
    if (res > 5) {
        // 33 nodes go down to 17, 9 and 5, where the recursion ends.
        VkpGridFit coarse(in, out, (res + 1) / 2 + ((res + 1) / 2 == res ? -1 : 0));
        Options coarseOptions = options;
        // Every level scales by 0.3 again, so a fit at 33 nodes reports 0.027, 0.09, 0.3 and then
        // 1.
        coarseOptions.progress = [&](double p) {
            if (options.progress)
                options.progress(0.3 * p);
        };
        if (!coarse.fit(points, targets, weights, coarseOptions))
            return false;
        sample([&](const double* x, double* y) { coarse.evaluate(x, y); });
    } else {
        // The coarsest grid starts from the weighted mean of each output.
        for (int o = 0; o < out; ++o) {
            double sum = 0.0, wsum = 0.0;
            for (int i = 0; i < count; ++i) {
                sum += weights[i] * targets[static_cast<size_t>(i) * out + o];
                wsum += weights[i];
            }
            for (int n = 0; n < nodes; ++n)
                table[static_cast<size_t>(n) * out + o] = wsum > 0 ? sum / wsum : 0.0;
        }
    }

    // The points' cells do not depend on the table, so they are worked out once and shared by all
    // outputs and iterations.
    SparseRows rows;
    rows.count = count;
    const int maxCellNodes = cellSize;
    rows.index.assign(static_cast<size_t>(count) * maxCellNodes, 0);
    rows.weight.assign(static_cast<size_t>(count) * maxCellNodes, 0.0);
    for (int i = 0; i < count; ++i)
        cellWeights(&points[static_cast<size_t>(i) * in], &rows.index[static_cast<size_t>(i) * maxCellNodes],
                    &rows.weight[static_cast<size_t>(i) * maxCellNodes]);

    const double weightSum = std::accumulate(weights.begin(), weights.end(), 0.0);
    // Only the proportions of the weights count: doubling them all leaves the balance with the
    // smoothing unchanged.
    const double dataScale = 1.0 / weightSum;
    // Mean squared second derivative over the domain, per axis.
    const double smoothScale = options.smoothing * std::pow(double(res - 1), 4.0) / nodes;

    // Jacobi preconditioner.
    std::vector<double> diagonal(nodes, 0.0);
    for (int i = 0; i < count; ++i)
        for (int k = 0; k < maxCellNodes; ++k) {
            const double a = rows.weight[static_cast<size_t>(i) * maxCellNodes + k];
            diagonal[rows.index[static_cast<size_t>(i) * maxCellNodes + k]] += dataScale * weights[i] * a * a;
        }
    for (int n = 0; n < nodes; ++n) {
        int rest = n;
        for (int d = 0; d < in; ++d) {
            const int c = rest / stride[d];
            rest %= stride[d];
            // Squares of the 1, -2, 1 a node takes part in, as middle or as either end: with 5
            // nodes the sums along an axis are 1, 5, 6, 5, 1.
            double sum = 0.0;
            if (c >= 1 && c <= res - 2)
                sum += 4.0;
            if (c >= 2)
                sum += 1.0;
            if (c <= res - 3)
                sum += 1.0;
            diagonal[n] += smoothScale * sum;
        }
        // A node with neither data nor smoothing would otherwise be divided by 0.
        if (diagonal[n] <= 0.0)
            diagonal[n] = 1.0;
    }

    // Multiplies by the matrix of the normal equations without building it. x and y must be
    // different vectors, as y is cleared first.
    auto apply = [&](const std::vector<double>& x, std::vector<double>& y) {
        std::fill(y.begin(), y.end(), 0.0);
        for (int i = 0; i < count; ++i) {
            const int* idx = &rows.index[static_cast<size_t>(i) * maxCellNodes];
            const double* a = &rows.weight[static_cast<size_t>(i) * maxCellNodes];
            double v = 0.0;
            for (int k = 0; k < maxCellNodes; ++k)
                v += a[k] * x[idx[k]];
            v *= dataScale * weights[i];
            for (int k = 0; k < maxCellNodes; ++k)
                y[idx[k]] += a[k] * v;
        }
        for (int d = 0; d < in; ++d) {
            const int s = stride[d];
            for (int n = 0; n < nodes; ++n) {
                // End nodes have no second difference of their own, so a table linear along the
                // axis costs nothing.
                const int c = (n / s) % res;
                if (c < 1 || c > res - 2)
                    continue;
                const double dd = smoothScale * (x[n - s] - 2.0 * x[n] + x[n + s]);
                // The same 1, -2, 1 spreads the difference back, which keeps the matrix symmetric
                // as conjugate gradients require.
                y[n - s] += dd;
                y[n] -= 2.0 * dd;
                y[n + s] += dd;
            }
        }
    };

    std::atomic<int> finished{0};
    std::atomic<bool> aborted{false};
    const int maxIterations = std::max(200, 40 * res);

    // Outputs share the matrix but not the right-hand side. Each call has its own vectors and
    // writes only column o of the table, so calls can run side by side.
    auto solve = [&](int o) {
        std::vector<double> x(nodes), b(nodes, 0.0), r(nodes), z(nodes), p(nodes), q(nodes);
        for (int n = 0; n < nodes; ++n)
            x[n] = table[static_cast<size_t>(n) * out + o];
        for (int i = 0; i < count; ++i) {
            const double v = dataScale * weights[i] * targets[static_cast<size_t>(i) * out + o];
            for (int k = 0; k < maxCellNodes; ++k)
                b[rows.index[static_cast<size_t>(i) * maxCellNodes + k]] += rows.weight[static_cast<size_t>(i) * maxCellNodes + k] * v;
        }
        // The start is not zero, so its product is taken off b for the first residual.
        apply(x, q);
        double bnorm = 0.0;
        for (int n = 0; n < nodes; ++n) {
            r[n] = b[n] - q[n];
            z[n] = r[n] / diagonal[n];
            p[n] = z[n];
            bnorm += b[n] * b[n];
        }
        double rz = std::inner_product(r.begin(), r.end(), z.begin(), 0.0);
        // Both sides are squared norms: 1e-14 stops at a residual of 1e-7 of b's length. The floor
        // keeps the limit above 0 when b is all zero.
        const double tolerance = 1e-14 * std::max(bnorm, 1e-30);
        for (int it = 0; it < maxIterations; ++it) {
            if ((options.abort && options.abort->load()) || aborted.load()) {
                // Leaves before the table is written and makes the other outputs stop too.
                aborted = true;
                return;
            }
            apply(p, q);
            const double pq = std::inner_product(p.begin(), p.end(), q.begin(), 0.0);
            // Also met when the start already solves the system exactly: p is then 0, and alpha
            // would divide by 0.
            if (pq <= 0.0)
                break;
            const double alpha = rz / pq;
            double rr = 0.0;
            for (int n = 0; n < nodes; ++n) {
                x[n] += alpha * p[n];
                r[n] -= alpha * q[n];
                rr += r[n] * r[n];
            }
            if (rr < tolerance)
                break;
            for (int n = 0; n < nodes; ++n)
                z[n] = r[n] / diagonal[n];
            const double rzNew = std::inner_product(r.begin(), r.end(), z.begin(), 0.0);
            const double beta = rzNew / rz;
            rz = rzNew;
            for (int n = 0; n < nodes; ++n)
                p[n] = z[n] + beta * p[n];
        }
        // Reached as well when the iterations run out; the last x is then kept and the fit still
        // counts as done.
        for (int n = 0; n < nodes; ++n)
            table[static_cast<size_t>(n) * out + o] = x[n];
        ++finished;
    };

    vkpParallelFor(options.threads, out, solve);
    if (options.progress)
        options.progress(1.0);
    return !aborted.load();
}
