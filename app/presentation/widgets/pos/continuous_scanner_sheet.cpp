/*
 * Builds the dark panel of the scanning mode and opens it in a bottom sheet. show works out the
 * panel's height from the anchor's window, moves the providers into the body and passes it to
 * BottomSheet::show, whose sheet it returns. The body lays out its title, centre texts and close
 * button once in its constructor and afterwards reacts only to that button, which looks up the
 * enclosing sheet and finishes it.
 */
#include "app/presentation/widgets/pos/continuous_scanner_sheet.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/pos/cart/vista_carrito.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvel::ui {

namespace {

// The black panel of the sheet: the title strip, the camera's place and the close button.
class ContinuousScannerBody : public QWidget {
public:
    // The height is fixed here because the body does not work out one from its content: the caller
    // passes it in pixels, and the centre block absorbs whatever the title and button leave.
    ContinuousScannerBody(ContinuousScannerSheet::Estado estado, int alto) : _estado(std::move(estado)) {
        setObjectName(QStringLiteral("ContinuousScannerBody"));
        // A plain QWidget subclass does not paint a style sheet background unless this attribute
        // is set; without it the panel's own colour and rounded corners would be missing.
        setAttribute(Qt::WA_StyledBackground, true);
        setStyleSheet(theme::hoja("#ContinuousScannerBody { background: @sombra; border-top-left-radius: 24px; "
                                  "border-top-right-radius: 24px; }"
                                  "#tituloEscaner { background: @primario; color: @textoInverso; "
                                  "border-top-left-radius: 24px; border-top-right-radius: 24px; padding: 16px; }"
                                  "#cerrarEscaner { background: @peligro; color: @textoInverso; border: none; "
                                  "border-radius: 12px; font-weight: 800; }"
                                  "#cerrarEscaner:hover { background: @peligroFuerte; }"));
        setFixedHeight(alto);
        auto* columna = new QVBoxLayout(this);
        columna->setContentsMargins(0, 0, 0, 16);
        columna->setSpacing(0);

        auto* titulo = new QLabel(QStringLiteral("Modo Escáner Continuo"));
        titulo->setObjectName(QStringLiteral("tituloEscaner"));
        titulo->setAlignment(Qt::AlignCenter);
        titulo->setFont(core::AppFonts::font(16, core::FontWeight::bold));
        columna->addWidget(titulo);

        auto* centro = new QVBoxLayout;
        centro->setContentsMargins(24, 12, 24, 12);
        centro->setSpacing(12);
        centro->addStretch(1);
        auto* icono = new QLabel;
        icono->setPixmap(core::MaterialIcon("qr_code_scanner").pixmap(96, theme::color(theme::Rol::textoInverso)));
        icono->setAlignment(Qt::AlignCenter);
        icono->setStyleSheet(QStringLiteral("background: transparent;"));
        centro->addWidget(icono);
        auto* simulador = textoCarrito(QStringLiteral("Cámara de escáner (Simulador Linux Debug)"), 16,
                                       core::FontWeight::bold, theme::color(theme::Rol::textoInverso));
        simulador->setObjectName(QStringLiteral("textoSimulador"));
        simulador->setAlignment(Qt::AlignCenter);
        simulador->setWordWrap(true);
        centro->addWidget(simulador);
        auto* explicacion = textoCarrito(
            QStringLiteral("En una tablet o móvil Android/iOS real aquí se activa la cámara trasera con escaneo "
                           "continuo."),
            13, core::FontWeight::regular, theme::color(theme::Rol::textoTenue));
        explicacion->setObjectName(QStringLiteral("textoCamara"));
        explicacion->setAlignment(Qt::AlignCenter);
        explicacion->setWordWrap(true);
        centro->addWidget(explicacion);
        centro->addStretch(1);
        // The stretch factor gives the centre all the spare height, which keeps the title at the
        // top and the button at the bottom.
        columna->addLayout(centro, 1);

        auto* cerrar = new QPushButton(core::MaterialIcon("close").icon(20, theme::color(theme::Rol::textoInverso)),
                                       QStringLiteral("CERRAR ESCÁNER"));
        cerrar->setObjectName(QStringLiteral("cerrarEscaner"));
        cerrar->setFixedHeight(50);
        cerrar->setCursor(Qt::PointingHandCursor);
        cerrar->setFont(core::AppFonts::font(15, core::FontWeight::extraBold));
        // The sheet is looked up at the click, not stored, because the body is constructed before
        // the sheet that will hold it exists. Outside a sheet the click does nothing.
        connect(cerrar, &QPushButton::clicked, this, [this] {
            if (auto* sheet = BottomSheet::of(this)) {
                sheet->finish();
            }
        });
        auto* fila = new QHBoxLayout;
        fila->setContentsMargins(16, 0, 16, 0);
        fila->addWidget(cerrar);
        columna->addLayout(fila);
    }

private:
    // Held for a camera view; released with the sheet.
    ContinuousScannerSheet::Estado _estado;
};

} // namespace

BottomSheet* ContinuousScannerSheet::show(QWidget* anchor, Estado estado) {
    QWidget* ventana = anchor != nullptr ? anchor->window() : nullptr;
    // Seventy per cent of the window's height, cut to whole pixels: a window 905 high gives 633.
    // With no anchor there is no window to measure and 480 is used.
    const int alto = ventana != nullptr ? static_cast<int>(ventana->height() * 0.7) : 480;
    BottomSheet::Options opciones;
    opciones.maxWidth = kMaxWidth;
    opciones.dark = true;
    return BottomSheet::show(anchor, new ContinuousScannerBody(std::move(estado), alto), opciones);
}

} // namespace korvel::ui
