#include "app/presentation/screens/empleados/asistencias/widgets/asistencias_gantt_widget.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/clock.h"
#include "app/presentation/providers/asistencias_provider.h"
#include "app/presentation/screens/empleados/asistencias/modal_detalle_asistencia_dia.h"
#include "app/presentation/screens/empleados/asistencias/widgets/celda_asistencia.h"
#include "app/presentation/screens/empleados/asistencias/widgets/gantt_geometria.h"
#include "app/presentation/widgets/flow_layout.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace korvel::ui {

using core::AppFonts;
using core::FontWeight;
using theme::Rol;

namespace gantt {

LineaTiempoGantt::LineaTiempoGantt(const AsistenciasProvider& asistencias, QWidget* parent)
    : QWidget(parent), _asistencias(asistencias) {
    setObjectName(QStringLiteral("lineaTiempoGantt"));
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void LineaTiempoGantt::establecer(const std::vector<domain::Empleado>* empleados, const QDate& dia) {
    _empleados = empleados;
    _dia = dia;
    const int filas = _empleados != nullptr ? static_cast<int>(_empleados->size()) : 0;
    setFixedHeight(kAltoRegla + filas * kAltoFila);
    preparar();
    update();
}

void LineaTiempoGantt::preparar() {
    static const QFont fuenteNombre = AppFonts::font(12.5, FontWeight::semiBold);
    const QFontMetrics fmNombre(fuenteNombre);
    const int anchoTexto = kColumnaNombre - 42;
    _filas.clear();
    if (_empleados == nullptr) {
        return;
    }
    _filas.reserve(_empleados->size());
    for (const auto& e : *_empleados) {
        FilaPintada f;
        f.inicial.setText(asistencias::inicialDe(e.nombre));
        f.nombre.setText(fmNombre.elidedText(e.nombre, Qt::ElideRight, anchoTexto));
        f.linea.setText(e.horaInicio ? asistencias::textoHora(*e.horaInicio) + QStringLiteral(" - ") +
                                           asistencias::textoHora(e.horaFin.value_or(QString()))
                                     : QStringLiteral("Sin horario"));
        for (QStaticText* t : {&f.inicial, &f.nombre, &f.linea}) {
            t->setTextFormat(Qt::PlainText);
        }
        f.programada = barraProgramada(e, _anchoPista);
        f.trabajada = barraTrabajada(_asistencias.obtenerAsistencia(e.id, _dia), _anchoPista);
        _filas.push_back(std::move(f));
    }
}

void LineaTiempoGantt::ajustarAncho(int disponible) {
    const double ancho = anchoEje(disponible);
    if (ancho != _anchoPista) {
        _anchoPista = ancho;
        preparar();
    }
    setFixedWidth(kInicioEje + static_cast<int>(std::ceil(_anchoPista)));
    update();
}

QSize LineaTiempoGantt::sizeHint() const {
    return {kInicioEje + static_cast<int>(_anchoPista), height()};
}

int LineaTiempoGantt::filaEn(int y) const {
    if (_empleados == nullptr || y < kAltoRegla) {
        return -1;
    }
    const int fila = (y - kAltoRegla) / kAltoFila;
    return fila < static_cast<int>(_empleados->size()) ? fila : -1;
}

void LineaTiempoGantt::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.fillRect(event->rect(), theme::color(Rol::superficie));
    p.setRenderHint(QPainter::Antialiasing);
    const double w = _anchoPista;
    static const QFont fuenteRegla = AppFonts::font(10.5, FontWeight::semiBold);
    static const QFont fuenteNombre = AppFonts::font(12.5, FontWeight::semiBold);
    static const QFont fuenteLinea = AppFonts::font(10.5, FontWeight::medium);
    static const QFont fuenteInicial = AppFonts::font(12, FontWeight::bold);
    static const QFont fuenteExtra = AppFonts::font(9.5, FontWeight::bold);
    const QFontMetrics fmRegla(fuenteRegla);

    if (event->rect().top() < kAltoRegla) {
        p.setFont(fuenteRegla);
        p.setPen(theme::color(Rol::textoApagado));
        for (int i = 0; i < kEtiquetasHora; ++i) {
            const QString texto = etiquetaHora(i);
            const double ancho = fmRegla.horizontalAdvance(texto);
            // First and last flush with the axis ends, the rest centred over their hour.
            double x = kInicioEje + posicionEtiqueta(i, w) - ancho / 2;
            x = std::clamp(x, double(kInicioEje), kInicioEje + w - ancho);
            p.drawText(QPointF(x, kAltoRegla - 10), texto);
        }
    }
    if (_empleados == nullptr) {
        return;
    }
    const int desde = std::max(0, (event->rect().top() - kAltoRegla) / kAltoFila);
    const int hasta = std::min(static_cast<int>(_filas.size()) - 1, (event->rect().bottom() - kAltoRegla) / kAltoFila);
    const QPen linea(theme::color(Rol::borde), 1);
    const QColor avatarFondo = theme::color(Rol::primarioSuave);
    const QColor pistaFondo = theme::color(Rol::superficieTenue);
    const QPen programadaBorde(theme::color(Rol::textoTenue, 128), 1);
    const QColor programadaFondo = theme::color(Rol::bordeFuerte, 102);
    for (int i = desde; i <= hasta; ++i) {
        const FilaPintada& f = _filas[static_cast<std::size_t>(i)];
        const double top = kAltoRegla + i * kAltoFila;
        p.setPen(linea);
        p.drawLine(QPointF(0, top + kAltoFila - 0.5), QPointF(kInicioEje + w, top + kAltoFila - 0.5));

        const QRectF avatar(4, top + (kAltoFila - 30) / 2.0, 30, 30);
        p.setPen(Qt::NoPen);
        p.setBrush(avatarFondo);
        p.drawEllipse(avatar);
        p.setFont(fuenteInicial);
        p.setPen(theme::color(Rol::primario));
        const QSizeF lado = f.inicial.size();
        p.drawStaticText(QPointF(avatar.center().x() - lado.width() / 2, avatar.center().y() - lado.height() / 2),
                         f.inicial);
        const double xTexto = avatar.right() + 8;
        p.setFont(fuenteNombre);
        p.setPen(theme::color(Rol::textoPrincipal));
        p.drawStaticText(QPointF(xTexto, top + kAltoFila / 2.0 - 18), f.nombre);
        p.setFont(fuenteLinea);
        p.setPen(theme::color(Rol::textoSecundario));
        p.drawStaticText(QPointF(xTexto, top + kAltoFila / 2.0 + 1), f.linea);

        const QRectF pista(kInicioEje, top + (kAltoFila - kAltoPista) / 2.0, w, kAltoPista);
        p.setPen(Qt::NoPen);
        p.setBrush(pistaFondo);
        p.drawRoundedRect(pista, 6, 6);
        if (f.programada) {
            p.setPen(programadaBorde);
            p.setBrush(programadaFondo);
            p.drawRoundedRect(f.programada->translated(pista.topLeft()), 4, 4);
        }
        if (f.trabajada) {
            // Whatever passes the track's end is cut off.
            const QRectF caja = f.trabajada->caja.translated(pista.topLeft()).intersected(pista);
            p.setPen(Qt::NoPen);
            p.setBrush(theme::color(f.trabajada->color));
            p.drawRoundedRect(caja, 4, 4);
            if (!f.trabajada->etiqueta.isEmpty()) {
                p.setFont(fuenteExtra);
                p.setPen(theme::color(Rol::textoInverso));
                p.drawText(caja.adjusted(4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, f.trabajada->etiqueta);
            }
        }
    }
}

void LineaTiempoGantt::mousePressEvent(QMouseEvent* event) {
    _filaPresionada = event->button() == Qt::LeftButton ? filaEn(event->position().toPoint().y()) : -1;
}

void LineaTiempoGantt::mouseReleaseEvent(QMouseEvent* event) {
    const int fila = filaEn(event->position().toPoint().y());
    if (event->button() == Qt::LeftButton && fila >= 0 && fila == _filaPresionada) {
        emit filaPulsada(fila);
    }
    _filaPresionada = -1;
}

} // namespace gantt

namespace {

QWidget* muestraLeyenda(Rol color, const QString& texto) {
    auto* caja = new QWidget;
    auto* h = new QHBoxLayout(caja);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(6);
    auto* muestra = new QLabel;
    muestra->setFixedSize(14, 10);
    muestra->setStyleSheet(QStringLiteral("background: %1; border-radius: 3px;").arg(theme::css(color)));
    h->addWidget(muestra);
    auto* l = new QLabel(texto);
    l->setFont(AppFonts::font(11.5, FontWeight::medium));
    l->setStyleSheet(theme::hoja("color: @textoSecundario;"));
    h->addWidget(l);
    return caja;
}

} // namespace

AsistenciasGanttWidget::AsistenciasGanttWidget(std::shared_ptr<AsistenciasProvider> asistencias, QString idNegocio,
                                               QWidget* parent)
    : QFrame(parent), _asistencias(std::move(asistencias)), _idNegocio(std::move(idNegocio)) {
    setObjectName(QStringLiteral("AsistenciasGanttWidget"));
    setStyleSheet(theme::hoja(
        "#AsistenciasGanttWidget { background: @superficie; border: 1px solid @borde; border-radius: 14px; }"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(14, 12, 14, 12);
    col->setSpacing(10);

    _cabecera = new QWidget;
    auto* flujo = new FlowLayout(_cabecera, 12, 8);
    auto* titulo = new QWidget;
    auto* tituloFila = new QHBoxLayout(titulo);
    tituloFila->setContentsMargins(0, 0, 0, 0);
    auto* icono = new QLabel;
    icono->setPixmap(core::MaterialIcon("view_timeline").pixmap(22, theme::color(Rol::primario)));
    tituloFila->addWidget(icono);
    auto* tituloTexto = new QLabel(QStringLiteral("Línea de Tiempo Diaria (Gantt)"));
    tituloTexto->setFont(AppFonts::font(15, FontWeight::bold));
    tituloTexto->setStyleSheet(theme::hoja("color: @textoPrincipal;"));
    tituloFila->addWidget(tituloTexto);
    flujo->addWidget(titulo);
    auto* chipsArea = new QScrollArea;
    chipsArea->setObjectName(QStringLiteral("chipsDias"));
    chipsArea->setFrameShape(QFrame::NoFrame);
    chipsArea->setWidgetResizable(true);
    chipsArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chipsArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    chipsArea->setFixedHeight(44);
    chipsArea->setMaximumWidth(7 * 96);
    chipsArea->setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    chipsArea->setMinimumWidth(240);
    chipsArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* chips = new QWidget;
    _filaChips = new QHBoxLayout(chips);
    _filaChips->setContentsMargins(0, 0, 0, 0);
    _filaChips->setSpacing(6);
    chipsArea->setWidget(chips);
    flujo->addWidget(chipsArea);
    col->addWidget(_cabecera);
    _chips = new QButtonGroup(this);
    _chips->setExclusive(true);
    connect(_chips, &QButtonGroup::idClicked, this, [this](int id) {
        if (id >= 0 && id < static_cast<int>(_diasChips.size())) {
            seleccionarDia(_diasChips[static_cast<std::size_t>(id)]);
        }
    });

    auto* divisor = new QFrame;
    divisor->setFixedHeight(1);
    divisor->setStyleSheet(theme::hoja("background: @borde;"));
    col->addWidget(divisor);
    _leyenda = new QWidget;
    auto* leyendaFlujo = new FlowLayout(_leyenda, 16, 6);
    leyendaFlujo->addWidget(muestraLeyenda(Rol::borde, QStringLiteral("Programado")));
    leyendaFlujo->addWidget(muestraLeyenda(Rol::exito, QStringLiteral("Trabajado")));
    leyendaFlujo->addWidget(muestraLeyenda(Rol::aviso, QStringLiteral("Retardo")));
    leyendaFlujo->addWidget(muestraLeyenda(Rol::info, QStringLiteral("Tiempo Extra")));
    col->addWidget(_leyenda);

    _linea = new gantt::LineaTiempoGantt(*_asistencias);
    connect(_linea, &gantt::LineaTiempoGantt::filaPulsada, this, &AsistenciasGanttWidget::abrirDetalle);
    _desplazamiento = new QScrollArea;
    _desplazamiento->setObjectName(QStringLiteral("desplazamientoGantt"));
    _desplazamiento->setFrameShape(QFrame::NoFrame);
    _desplazamiento->setWidgetResizable(false);
    _desplazamiento->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _desplazamiento->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    _desplazamiento->setWidget(_linea);
    col->addWidget(_desplazamiento);

    _diaSeleccionado = gantt::diaElegido(_asistencias->diasDelPeriodo(), core::Clock::now().date());
    reconstruirChips();
    ajustar();
}

void AsistenciasGanttWidget::setEmpleados(std::vector<domain::Empleado> empleados) {
    _empleados = std::move(empleados);
    sincronizarDia();
    reconstruirChips();
    ajustar();
}

void AsistenciasGanttWidget::sincronizarDia() {
    const auto dias = _asistencias->diasDelPeriodo();
    const bool sigue = std::any_of(dias.begin(), dias.end(),
                                   [this](const QDateTime& d) { return d.date() == _diaSeleccionado.date(); });
    if (!sigue) {
        _diaSeleccionado = gantt::diaElegido(dias, core::Clock::now().date());
    }
}

void AsistenciasGanttWidget::seleccionarDia(const QDateTime& dia) {
    if (dia.date() == _diaSeleccionado.date()) {
        return;
    }
    _diaSeleccionado = dia;
    reconstruirChips();
    ajustar();
}

void AsistenciasGanttWidget::reconstruirChips() {
    const auto dias = _asistencias->diasDelPeriodo();
    const bool mismos = dias.size() == _diasChips.size() && std::equal(dias.begin(), dias.end(), _diasChips.begin());
    if (!mismos) {
        for (auto* b : _chips->buttons()) {
            _chips->removeButton(b);
            delete b;
        }
        _diasChips = dias;
        for (std::size_t i = 0; i < dias.size(); ++i) {
            auto* chip = new QPushButton(asistencias::etiquetaDia(dias[i].date()));
            chip->setObjectName(QStringLiteral("chipDia%1").arg(i));
            chip->setCheckable(true);
            chip->setAutoDefault(false);
            chip->setCursor(Qt::PointingHandCursor);
            chip->setMinimumHeight(36);
            chip->setStyleSheet(theme::hoja(
                "QPushButton { background: @superficieApagada; color: @textoMedio; border: 1px solid @borde;"
                " border-radius: 16px; padding: 0 12px; font-size: 12px; font-weight: 600; }"
                "QPushButton:checked { background: @info; color: @textoInverso; border-color: @info;"
                " font-weight: 800; }"));
            _chips->addButton(chip, static_cast<int>(i));
            _filaChips->addWidget(chip);
        }
    }
    for (std::size_t i = 0; i < _diasChips.size(); ++i) {
        _chips->button(static_cast<int>(i))->setChecked(_diasChips[i].date() == _diaSeleccionado.date());
    }
}

void AsistenciasGanttWidget::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    ajustar();
}

void AsistenciasGanttWidget::ajustar() {
    _linea->establecer(&_empleados, _diaSeleccionado.date());
    _linea->ajustarAncho(_desplazamiento->viewport()->width() > 0 ? _desplazamiento->width() : width() - 28);
    const bool barra = _linea->width() > _desplazamiento->width();
    _desplazamiento->setFixedHeight(_linea->height() +
                                    (barra ? _desplazamiento->horizontalScrollBar()->sizeHint().height() : 0));
    // The card takes the height of all its rows: the page scrolls, never the card.
    const QMargins m = layout()->contentsMargins();
    const int ancho = std::max(1, width() - m.left() - m.right());
    const int espacio = layout()->spacing();
    setFixedHeight(m.top() + m.bottom() + _cabecera->heightForWidth(ancho) + 1 + _leyenda->heightForWidth(ancho) +
                   _desplazamiento->height() + 3 * espacio);
}

void AsistenciasGanttWidget::abrirDetalle(int fila) {
    if (fila < 0 || fila >= static_cast<int>(_empleados.size())) {
        return;
    }
    const auto& e = _empleados[static_cast<std::size_t>(fila)];
    const QDate dia = _diaSeleccionado.date();
    const auto* asistencia = _asistencias->obtenerAsistencia(e.id, dia);
    ModalDetalleAsistenciaDia::mostrar(this, asistencia != nullptr ? std::optional(*asistencia) : std::nullopt, e,
                                       QDateTime(dia, QTime(0, 0)), _idNegocio, _asistencias);
}

} // namespace korvel::ui
