#pragma once

#include "app/core/theme/app_theme.h"
#include "app/domain/enums/estatus_reservacion.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace korvel::ui {

class BottomSheet;

// Pieces the reservation screens share.
namespace reservacion_ui {

inline const QColor kMorado = core::brand::purple;
inline const QColor kAmbar = core::brand::warning;
inline const QColor kVerde = core::brand::success;
inline const QColor kRojo = core::brand::danger;
inline const QColor kGris = core::brand::textSecondary;

// The adaptive opener of the table and reservation sheets: a centred card from 750 wide, a bottom sheet
// below; `anchoMaximo` bounds both faces.
BottomSheet* abrirHoja(QWidget* anchor, QWidget* contenido, int anchoMaximo, bool dismissible = true);
// Closes the sheet or card holding `w` with `resultado`.
void cerrarHoja(QWidget* w, const QVariant& resultado = QVariant(true));

QLabel* titulo(const QString& texto, int puntos = 18);
QPushButton* botonPrimario(const QString& texto, const QColor& color = kMorado);
QPushButton* botonContorno(const QString& texto, const QColor& color = kMorado);
QPushButton* botonTexto(const QString& texto, const QColor& color = kGris);
QPushButton* botonCerrar();

// A card with a title, a text and one button per answer; `alElegir` gets the index of the answer.
BottomSheet* preguntar(QWidget* anchor, const QString& nombre, const QString& titulo, const QString& texto,
                       const QStringList& respuestas, std::function<void(int)> alElegir, int principal);

QString etiqueta(domain::EstatusReservacion estatus);
QColor color(domain::EstatusReservacion estatus);

} // namespace reservacion_ui

} // namespace korvel::ui
