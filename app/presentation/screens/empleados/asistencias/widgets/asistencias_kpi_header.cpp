/*
 * Builds four figure cards once and afterwards only changes their texts and their places in the
 * grid. The constructor fills the label arrays, then places the cards, then loads the figures, and
 * that order matters because both later steps use the arrays. Figures flow from the shared
 * provider through actualizar into the labels, with each full subtitle kept aside so it can be cut
 * again at every new width. Nothing here listens to the provider, so new figures show only after a
 * call to actualizar or setFaltas.
 */
#include "app/presentation/screens/empleados/asistencias/widgets/asistencias_kpi_header.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/formatters.h"
#include "app/presentation/providers/asistencias_provider.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace korvel::ui {

using core::AppFonts;
using core::FontWeight;
using theme::Rol;

namespace {

// Inclusive: a width of 600 gives one row, 599 gives two columns.
constexpr int kAnchoUnaFila = 600;

struct Tinte {
    const char* etiqueta;
    core::MaterialIcon icono;
    Rol fondo;
    Rol color;
};

// The position is the card's index everywhere, so this order must match the valores and subtitulos
// arrays in actualizar.
constexpr Tinte kTintes[] = {
    {"PUNTUALIDAD", "verified", Rol::exitoFondo, Rol::exito},
    {"RETARDOS", "schedule", Rol::avisoSuave, Rol::aviso},
    {"FALTAS", "event_busy", Rol::peligroSuave, Rol::peligro},
    {"TIEMPO EXTRA", "more_time", Rol::primarioSuave, Rol::info},
};

// The label has no parent yet; it gets its owner when the layout holding it is attached to a card.
QLabel* texto(double tam, FontWeight peso, Rol color) {
    auto* l = new QLabel;
    l->setFont(AppFonts::font(tam, peso));
    l->setStyleSheet(theme::hoja("color: %1; background: transparent;").arg(theme::css(color)));
    return l;
}

} // namespace

AsistenciasKpiHeader::AsistenciasKpiHeader(std::shared_ptr<AsistenciasProvider> asistencias, QWidget* parent)
    : QWidget(parent), _asistencias(std::move(asistencias)) {
    setObjectName(QStringLiteral("AsistenciasKpiHeader"));
    _rejilla = new QGridLayout(this);
    _rejilla->setContentsMargins(0, 0, 0, 0);
    _rejilla->setSpacing(8);
    for (int i = 0; i < 4; ++i) {
        const Tinte& t = kTintes[i];
        auto* tarjeta = new QFrame;
        tarjeta->setObjectName(QStringLiteral("kpi%1").arg(i));
        // The selector names this one card, so the border and background don't spread to the
        // labels inside it.
        tarjeta->setStyleSheet(theme::hoja("#kpi%1 { background: @superficie; border: 1px solid @borde;"
                                           " border-radius: 14px; }")
                                   .arg(i));
        tarjeta->setMinimumHeight(76);
        auto* fila = new QHBoxLayout(tarjeta);
        fila->setContentsMargins(12, 10, 12, 10);
        fila->setSpacing(10);
        auto* icono = new QLabel;
        icono->setFixedSize(40, 40);
        icono->setAlignment(Qt::AlignCenter);
        icono->setPixmap(t.icono.pixmap(22, theme::color(t.color)));
        icono->setStyleSheet(
            theme::hoja("background: %1; border-radius: 10px; border: none;").arg(theme::css(t.fondo)));
        fila->addWidget(icono, 0, Qt::AlignVCenter);
        auto* col = new QVBoxLayout;
        col->setSpacing(1);
        col->addWidget(texto(10.5, FontWeight::bold, Rol::textoApagado));
        static_cast<QLabel*>(col->itemAt(0)->widget())->setText(QString::fromUtf8(t.etiqueta));
        _valores[i] = texto(20, FontWeight::extraBold, t.color);
        _valores[i]->setObjectName(QStringLiteral("kpiValor%1").arg(i));
        col->addWidget(_valores[i]);
        _subtitulos[i] = texto(11.5, FontWeight::medium, Rol::textoSecundario);
        _subtitulos[i]->setObjectName(QStringLiteral("kpiSubtitulo%1").arg(i));
        // Ignoring the size hint keeps a long subtitle from widening its card, and keeps the cut
        // text from feeding back into the width it was cut for.
        _subtitulos[i]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        // A subtitle's final width is known only when the label itself is resized, so the cut is
        // redone from eventFilter.
        _subtitulos[i]->installEventFilter(this);
        col->addWidget(_subtitulos[i]);
        fila->addLayout(col, 1);
        _tarjetas[i] = tarjeta;
    }
    colocar(true);
    actualizar();
}

void AsistenciasKpiHeader::setFaltas(int faltas) {
    // The value stays in force for later calls to actualizar too, and 0 counts as a set value.
    _faltas = faltas;
    actualizar();
}

void AsistenciasKpiHeader::actualizar() {
    const auto& a = *_asistencias;
    const int faltas = _faltas.value_or(a.totalFaltas());
    // With 90 extra minutes the last entry divides to 1.5 hours and reads "+1.5h".
    const QString valores[] = {
        QStringLiteral("%1%").arg(qRound(a.porcentajePuntualidad())),
        QString::number(a.totalRetardos()),
        QString::number(faltas),
        QStringLiteral("+%1h").arg(core::formatFixed(a.totalMinutosExtra() / 60.0, 1)),
    };
    const QString subtitulos[] = {
        QStringLiteral("%1 a tiempo").arg(a.totalPuntuales()),
        QStringLiteral("%1 min acum.").arg(a.totalMinutosRetardo()),
        faltas == 1 ? QStringLiteral("1 incidencia") : QStringLiteral("%1 incidencias").arg(faltas),
        QStringLiteral("%1 min totales").arg(a.totalMinutosExtra()),
    };
    for (int i = 0; i < 4; ++i) {
        _valores[i]->setText(valores[i]);
        _subtitulos[i]->setToolTip(subtitulos[i]);
        // Stored before recortar runs, since that cuts from this copy and not from the text on
        // screen.
        _completos[i] = subtitulos[i];
        recortar(i);
    }
}

QString AsistenciasKpiHeader::subtitulo(int i) const {
    // An index outside 0 to 3 throws std::out_of_range.
    return _completos.at(i);
}

void AsistenciasKpiHeader::recortar(int i) {
    auto* s = _subtitulos[i];
    // The floor of 24 pixels leaves some room for the ellipsis when the label is almost without
    // width.
    s->setText(s->fontMetrics().elidedText(_completos[i], Qt::ElideRight, std::max(24, s->width())));
}

bool AsistenciasKpiHeader::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::Resize) {
        for (int i = 0; i < 4; ++i) {
            if (objeto == _subtitulos[i]) {
                recortar(i);
            }
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

void AsistenciasKpiHeader::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool unaFila = event->size().width() >= kAnchoUnaFila;
    // The grid is rearranged only when the threshold is crossed, not on every step of a drag.
    if (unaFila != _unaFila) {
        colocar(unaFila);
    }
}

void AsistenciasKpiHeader::colocar(bool unaFila) {
    _unaFila = unaFila;
    for (auto* t : _tarjetas) {
        // Taking a card out of the layout neither deletes nor hides it; on the first call there is
        // nothing to take out.
        _rejilla->removeWidget(t);
    }
    for (int i = 0; i < 4; ++i) {
        if (unaFila) {
            _rejilla->addWidget(_tarjetas[i], 0, i);
        } else {
            // Fills row by row: card 2 goes to row 1, column 0 and card 3 to row 1, column 1.
            _rejilla->addWidget(_tarjetas[i], i / 2, i % 2);
        }
    }
    for (int c = 0; c < 4; ++c) {
        // In two columns the stretch of columns 2 and 3 must return to 0, or the empty columns
        // would go on claiming width.
        _rejilla->setColumnStretch(c, unaFila || c < 2 ? 1 : 0);
    }
}

} // namespace korvel::ui
