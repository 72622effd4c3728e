#include "backgroundsource.h"

#include <QDir>
#include <QLinearGradient>
#include <QPainter>

namespace Kesto::tools {

namespace {

// Photographs of the opencv-doc examples that show buildings, rooms, landscapes, objects or
// people, and no vehicle plate. Pictures with plates, text or calibration patterns stay out.
const char* const kAllowedPhotos[] = {
    "aero1.jpg", "aero3.jpg",   "apple.jpg",   "baboon.jpg",   "board.jpg",      "building.jpg",
    "butterfly.jpg", "fruits.jpg", "home.jpg", "leuvenA.jpg", "leuvenB.jpg", "orange.jpg",
    "stuff.jpg", "messi5.jpg",  "graf1.png",   "graf3.png",    "HappyFish.jpg",  "starry_night.jpg",
};

}  // namespace

CBackgroundSource::CBackgroundSource(const QString& folder)
{
    const QDir dir(folder);
    for (const char* name : kAllowedPhotos) {
        QImage photo(dir.filePath(QString::fromLatin1(name)));
        if (!photo.isNull())
            photos_.push_back(photo.convertToFormat(QImage::Format_RGB32));
    }
}

QImage CBackgroundSource::Draw(int width, int height, CSeededRandom& random) const
{
    if (photos_.empty() || random.Chance(0.15))
        return Painted(width, height, random);
    const QImage& photo = photos_[static_cast<std::size_t>(random.Int(0, int(photos_.size()) - 1))];
    // The largest crop of the frame's shape, shrunk at random and placed at random.
    const double aspect = static_cast<double>(width) / height;
    double cropWidth = std::min<double>(photo.width(), photo.height() * aspect);
    cropWidth *= random.Range(0.55, 1.0);
    const double cropHeight = cropWidth / aspect;
    const double left = random.Range(0.0, photo.width() - cropWidth);
    const double top = random.Range(0.0, photo.height() - cropHeight);
    const QImage crop = photo.copy(QRectF(left, top, cropWidth, cropHeight).toRect());
    QImage frame = crop.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (random.Chance(0.5))
        frame = frame.mirrored(true, false);
    return frame.convertToFormat(QImage::Format_RGB32);
}

QImage CBackgroundSource::Painted(int width, int height, CSeededRandom& random) const
{
    QImage frame(width, height, QImage::Format_RGB32);
    QPainter painter(&frame);
    // Sky or wall above, road below, and a few blocks for walls, posts and fences.
    QLinearGradient ground(0.0, 0.0, 0.0, height);
    const int tone = random.Int(60, 200);
    ground.setColorAt(0.0, QColor(tone, tone + random.Int(-10, 20) / 2, std::min(255, tone + random.Int(0, 40))));
    ground.setColorAt(random.Range(0.3, 0.6), QColor(tone / 2, tone / 2, tone / 2));
    ground.setColorAt(1.0, QColor(random.Int(40, 110), random.Int(40, 110), random.Int(40, 110)));
    painter.fillRect(frame.rect(), ground);
    painter.setPen(Qt::NoPen);
    const int blocks = random.Int(4, 14);
    for (int i = 0; i < blocks; ++i) {
        painter.setBrush(QColor(random.Int(0, 255), random.Int(0, 255), random.Int(0, 255), random.Int(80, 255)));
        painter.drawRect(QRectF(random.Range(-0.1, 1.0) * width, random.Range(-0.1, 1.0) * height,
                                random.Range(0.02, 0.4) * width, random.Range(0.02, 0.4) * height));
    }
    return frame;
}

}  // namespace Kesto::tools
