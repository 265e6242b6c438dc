#include "engine/anim/SkeletonAttachment.h"

#include <algorithm>
#include <cmath>

namespace Ombrix::Engine {

void SkeletonAttachment::SampleArc() {
    points.clear();
    float span = endAngle - startAngle;
    int segments = std::clamp(int(std::ceil(std::fabs(span) / 8.0f)), 2, 90);
    for (int i = 0; i <= segments; ++i) {
        float angle = (startAngle + span * float(i) / float(segments)) * kDeg2Rad;
        points.push_back({centre.x + radii.x * std::cos(angle), centre.y + radii.y * std::sin(angle)});
    }
    // A filled arc is the region between the arc and its chord.
    closed = HasFill();
}

}  // namespace Ombrix::Engine
