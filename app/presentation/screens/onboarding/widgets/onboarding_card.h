#pragma once

#include "app/core/theme/material_icon.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

namespace korvel::ui {

struct OnboardingHighlightItem {
    core::MaterialIcon icono;
    QString etiqueta;
};

// One introduction slide. Without an image the hero is the slide's own drawing.
struct OnboardingPageData {
    QString imagen; // a resource path; a missing file shows the brand tile
    std::function<QWidget*()> visual;
    QString titulo;
    QString insignia;
    QString descripcion;
    QColor acento;
    std::vector<OnboardingHighlightItem> chips;
};

// The three slides of the first start.
const std::vector<OnboardingPageData>& paginasOnboarding();

// Draws one slide: hero, badge, title, description and chips in a white card at most 520 wide.
class OnboardingCard : public QWidget {
    Q_OBJECT
public:
    explicit OnboardingCard(const OnboardingPageData& pagina, QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* _tarjeta;
    QWidget* _interior;
};

// A rounded square in the accent with the brand's initial, for a slide whose picture did not ship.
class BrandTile : public QWidget {
    Q_OBJECT
public:
    BrandTile(const QString& inicial, const QColor& acento, int lado, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString _inicial;
    QColor _acento;
};

} // namespace korvel::ui
