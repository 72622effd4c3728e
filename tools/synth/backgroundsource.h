#pragma once

#include <QImage>
#include <QString>
#include <vector>

#include "seededrandom.h"

namespace Kesto::tools {

// Background photographs for synthetic frames: only the files of an allow-list that were checked
// to show no vehicle plate. Without any of them the frames get a painted street-like background.
class CBackgroundSource {
public:
    explicit CBackgroundSource(const QString& folder);

    // A picture of the given size: a random crop of a photograph, or a painted background.
    QImage Draw(int width, int height, CSeededRandom& random) const;
    std::size_t PhotoCount() const { return photos_.size(); }

private:
    QImage Painted(int width, int height, CSeededRandom& random) const;

    std::vector<QImage> photos_;
};

// Where the Debian package opencv-doc puts its example pictures.
inline constexpr const char* kDefaultBackgroundFolder = "/usr/share/doc/opencv-doc/examples/data";

}  // namespace Kesto::tools
