#pragma once

#include <QLinearGradient>
#include <QWidget>

#include <optional>

namespace korvel::ui {

class KorvelCachedImage;

// A square tile with a gradient and the initials of a name, for products, categories, businesses and
// people that have no photo.
class GradientThumb : public QWidget {
    Q_OBJECT
public:
    struct Options {
        double radius = 12;                     // 999 gives a circle
        std::optional<QGradientStops> gradient; // top left to bottom right; default blue
        std::optional<double> fontSize;         // default 0.32 x size
        QString imageUrl;                       // a picture over the tile when not empty
        std::optional<QString> text;            // shown in place of the name's initials
    };

    GradientThumb(const QString& name, double size, const Options& options, QWidget* parent = nullptr);
    GradientThumb(const QString& name, double size, QWidget* parent = nullptr);

    // "?" for a blank name, else the first letters of the first two words, upper-cased.
    static QString initialsOf(const QString& name);

    QString initials() const { return _initials; }
    // The picture over the tile, when an image URL was given.
    KorvelCachedImage* image() const { return _image; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString _initials;
    double _size;
    Options _options;
    KorvelCachedImage* _image = nullptr;
};

} // namespace korvel::ui
