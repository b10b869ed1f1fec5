#pragma once

#include "app/core/theme/material_icon_table.h"

#include <QColor>
#include <QIcon>
#include <QString>

#include <optional>
#include <string_view>

class QPainter;
class QRectF;

namespace korvel::core {

namespace material_icon_detail {
// Not constexpr on purpose: reaching it while the compiler evaluates a name means the name is unknown.
char16_t unknownMaterialIconName();

constexpr const material_icon_table::Entry* find(std::string_view name) {
    const auto* first = std::begin(material_icon_table::kEntries);
    const auto* last = std::end(material_icon_table::kEntries);
    while (first < last) {
        const auto* mid = first + (last - first) / 2;
        if (mid->name < name) {
            first = mid + 1;
        } else {
            last = mid;
        }
    }
    return first != std::end(material_icon_table::kEntries) && first->name == name ? first : nullptr;
}
} // namespace material_icon_detail

// One icon of the Material Icons font, by its name ("point_of_sale"). A name written in code is checked
// while compiling: an unknown one does not build. Names read at run time go through fromName.
class MaterialIcon {
public:
    consteval MaterialIcon(const char* name) // NOLINT(google-explicit-constructor): icons are written as names
        : _name(name), _codepoint(codepointOf(name)) {}

    static std::optional<MaterialIcon> fromName(QStringView name);

    std::string_view name() const { return _name; }
    char16_t codepoint() const { return _codepoint; }
    // The glyph as text, for a label whose font is the icon font.
    QString glyph() const { return QString(QChar(_codepoint)); }

    // The icon at a logical size and colour, sharp on high-density screens.
    QIcon icon(int size, const QColor& color) const;
    QPixmap pixmap(int size, const QColor& color, qreal devicePixelRatio = 1.0) const;
    // Paints the glyph centred in `box` at the box's smaller side.
    void paint(QPainter& painter, const QRectF& box, const QColor& color) const;

    bool operator==(const MaterialIcon& other) const { return _codepoint == other._codepoint; }

private:
    struct RunTime {};
    MaterialIcon(RunTime, std::string_view name, char16_t codepoint) : _name(name), _codepoint(codepoint) {}

    static consteval char16_t codepointOf(const char* name) {
        const auto* entry = material_icon_detail::find(name);
        return entry != nullptr ? entry->codepoint : material_icon_detail::unknownMaterialIconName();
    }

    std::string_view _name;
    char16_t _codepoint;
};

} // namespace korvel::core
