#ifndef VKPINVERSEFIT_H
#define VKPINVERSEFIT_H

#include <atomic>
#include <functional>
#include <vector>

class VkpGridFit;

// Refines the node values of a colour-to-device table so that the table,
// interpolated the way the colour engine does, reproduces colours rather
// than node values: Gauss-Newton on the summed squared colour error
// |F(table(p)) - colour(p)|^2 over samples p, each with the printable
// colour it should give, with F the forward model. Each node is tied weakly to its starting value (the
// exact inverse at the node), which keeps the black generation where the
// colour alone does not decide it. Device values stay within their limits,
// each one's and that of their sum; at a limit, a node moves along it.
class VkpInverseFit
{
public:
    // Colour (3) and d colour / d device (3 x channels, row-major) of device values.
    using Forward = std::function<void(const double* device, double* colour, double* jacobian)>;
    // Moves device values into the ink limits.
    using Project = std::function<void(double* device)>;

    struct Options {
        double anchorWeight = 1.0;
        int iterations = 3;
        int threads = 1;
        std::vector<double> upper;  // per channel; lower limits are 0
        double total = 0.0;         // limit of the sum of the device values; 0 for none
        std::vector<char> fixed;    // per node of the table: non-zero keeps its value
        // Per node and channel (node-major), when not empty: the most that
        // node may take of the channel, below upper.
        std::vector<double> nodeUpper;
        // Per channel: the weight of the squared second differences of the
        // node values along each grid axis. It keeps a channel from turning
        // back and forth where the colour hardly depends on it (black in
        // light colours), which the colour term alone leaves free.
        std::vector<double> smoothness;
        // Per node, when not empty: a factor on every channel's smoothness
        // for the second differences centred at that node.
        std::vector<double> nodeSmoothness;
        const std::atomic<bool>* abort = nullptr;
        std::function<void(double)> progress;  // 0..1
    };

    // positions: grid coordinates (0..1, 3 per sample) of the sample colours;
    // colours: the colour the table should give there. False when aborted.
    static bool fit(VkpGridFit& table, const std::vector<double>& positions, const std::vector<double>& colours, const Forward& forward,
                    const Project& project, const Options& options);
};

#endif
