/*
 * Builds the strip that names the order being edited and offers to cancel, in a tablet and a phone
 * variant chosen once at construction. A click on the button only emits cancelar; the strip
 * neither touches the cart nor removes itself, so the owner has to react. The owner updates the
 * folio through setFolio and takes the strip down with retirarBanner.
 */
#include "app/presentation/widgets/pos/banner_edicion_pedido.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/widgets/haptics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvel::ui {

BannerEdicionPedido::BannerEdicionPedido(bool tablet, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("bannerEdicion"));
    // A QWidget subclass does not paint its style sheet background by itself; without this
    // attribute the fill and border would be missing. The selector uses the object name, so the
    // border does not spread to the child widgets.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(
        theme::hoja("#bannerEdicion { background: @avisoFondo; border: 1px solid @avisoBorde; border-radius: 12px; }"));
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(12, 8, tablet ? 8 : 6, 8);
    h->setSpacing(10);
    // Only the phone variant carries the icon.
    if (!tablet) {
        auto* icono = new QLabel;
        icono->setPixmap(core::MaterialIcon("edit_note").pixmap(20, core::brand::warning));
        icono->setStyleSheet(QStringLiteral("background: transparent;"));
        h->addWidget(icono);
    }
    auto* textos = new QVBoxLayout;
    textos->setSpacing(0);
    auto* caption = new QLabel(QStringLiteral("EDITANDO PEDIDO"));
    caption->setFont(core::AppFonts::font(10, core::FontWeight::extraBold));
    caption->setStyleSheet(theme::hoja("color: @avisoProfundo; background: transparent;"));
    _folio = new QLabel(QStringLiteral("#"));
    _folio->setObjectName(QStringLiteral("folioEdicion"));
    _folio->setFont(core::AppFonts::font(15, core::FontWeight::bold));
    _folio->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(core::brand::text.name()));
    textos->addWidget(caption);
    textos->addWidget(_folio);
    h->addLayout(textos, 1);
    auto* boton = new QPushButton(QStringLiteral("Cancelar"));
    boton->setObjectName(QStringLiteral("cancelarEdicion"));
    boton->setCursor(Qt::PointingHandCursor);
    boton->setMinimumHeight(40);
    // The %1 in both sheets has to come through theme::hoja untouched, as arg fills in the danger
    // colour afterwards.
    if (tablet) {
        boton->setStyleSheet(theme::hoja("QPushButton { background: %1; color: @textoInverso; border: none; "
                                         "border-radius: 10px; padding: 0 14px; font-weight: 700; }")
                                 .arg(core::brand::danger.name()));
    } else {
        boton->setIcon(core::MaterialIcon("close").icon(18, core::brand::danger));
        boton->setStyleSheet(theme::hoja("QPushButton { background: transparent; color: %1; border: none; "
                                         "padding: 0 10px; font-weight: 700; }"
                                         "QPushButton:hover { background: @peligroFondo; border-radius: 10px; }")
                                 .arg(core::brand::danger.name()));
    }
    connect(boton, &QPushButton::clicked, this, [this] {
        Haptics::light();
        emit cancelar();
    });
    h->addWidget(boton);
}

// Callers may repeat this on each refresh: an unchanged folio leaves the label alone. The argument
// comes without the mark, so "A-12" is shown as "#A-12".
void BannerEdicionPedido::setFolio(const QString& folio) {
    const QString texto = QStringLiteral("#") + folio;
    if (_folio->text() != texto) {
        _folio->setText(texto);
    }
}

// Returns the text as shown, with the leading "#". Passing it back to setFolio would double the
// mark.
QString BannerEdicionPedido::folio() const {
    return _folio->text();
}

// The pointer is taken by reference so that the owner's own variable becomes null, which turns a
// second call into a no-op.
void retirarBanner(QBoxLayout* columna, QWidget*& banner) {
    if (banner == nullptr) {
        return;
    }
    // Hiding first makes the strip vanish at once, although the object lives on until the event
    // loop deletes it.
    banner->hide();
    columna->removeWidget(banner);
    // Without a parent it can no longer be found among the column's child widgets while it waits
    // for deletion.
    banner->setParent(nullptr);
    banner->deleteLater();
    banner = nullptr;
}

} // namespace korvel::ui
