#ifndef VKPGRIDFIT_H
#define VKPGRIDFIT_H

#include <atomic>
#include <functional>
#include <vector>

// A table on a regular grid over [0,1]^inputs fitted to scattered data by
// regularised least squares: the squared misfit at the data plus a penalty on
// the second differences along every axis (a discrete thin-plate energy),
// solved per output with preconditioned conjugate gradients from coarse to
// fine grids. Evaluation interpolates the way Little CMS does (tetrahedral in
// the last three inputs, linear in each input before them; with one or two
// inputs linear in each), so the fitted model and the written table agree
// between the nodes too.
class VkpGridFit
{
public:
    VkpGridFit(int inputs, int outputs, int resolution);

    int inputs() const { return in; }
    int outputs() const { return out; }
    int resolution() const { return res; }
    int nodeCount() const { return nodes; }
    // Node values, outputs() per node; the first input varies slowest.
    std::vector<double>& values() { return table; }
    const std::vector<double>& values() const { return table; }

    struct Options {
        double smoothing = 1e-5;
        int threads = 1;
        const std::atomic<bool>* abort = nullptr;
        std::function<void(double)> progress;  // 0..1
    };
    // points: inputs() per point in 0..1; targets: outputs() per point.
    // False when aborted.
    bool fit(const std::vector<double>& points, const std::vector<double>& targets, const std::vector<double>& weights,
             const Options& options);

    void evaluate(const double* input, double* output) const;
    // Also the partial derivatives of the interpolation in the cell of the
    // input: jacobian[o * inputs() + d] = d output[o] / d input[d].
    void evaluate(const double* input, double* output, double* jacobian) const;
    // The nodes and weights that evaluate() combines for one input: at most
    // cellNodes() of them.
    int cellWeights(const double* input, int* nodeIndex, double* weight) const;
    int cellNodes() const { return cellSize; }

    // Fills the table from a function of the node's input coordinates.
    void sample(const std::function<void(const double* input, double* output)>& f);

private:
    int in;
    int out;
    int res;
    int nodes;
    int lead;      // inputs interpolated linearly, before the tetrahedral ones
    int cellSize;  // 2^lead corners, each a simplex of the remaining inputs
    std::vector<int> stride;
    std::vector<double> table;
};

#endif
