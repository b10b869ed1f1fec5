#include "app/presentation/screens/erp/recordatorios/modal_posponer_recordatorio.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/clock.h"
#include "app/core/utils/formatters.h"
#include "app/presentation/providers/recordatorios/erp_recordatorios_provider.h"
#include "app/presentation/screens/erp/recordatorios/recordatorio_vista.h"
#include "app/presentation/screens/erp/widgets/consola_kit.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/modal_adaptable.h"
#include "app/presentation/widgets/selector_fechas.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace korvel::ui::erp {

using theme::Rol;

namespace {

constexpr int kAnchoDialogo = 440;
constexpr std::array<const char16_t*, 4> kEtiquetas = {u"Mañana", u"En 3 días", u"Próxima semana",
                                                       u"Elegir en calendario..."};

} // namespace

ModalPosponerRecordatorio::ModalPosponerRecordatorio(RecordatoriosServicios servicios, QString idNegocio,
                                                     domain::ErpRecordatorio recordatorio, QWidget* parent)
    : QWidget(parent), _s(std::move(servicios)), _idNegocio(std::move(idNegocio)),
      _recordatorio(std::move(recordatorio)), _nuevaFecha(fechasRapidasPosponer(core::Clock::now())[0]),
      _medianoche(new QTimer(this)) {
    setObjectName(QStringLiteral("ModalPosponerRecordatorio"));
    setMaximumWidth(kAnchoDialogo);
    aplicarHojaConsola(this);
    setStyleSheet(styleSheet() + hojaDialogoRecordatorio() +
                  theme::hoja("QWidget#cajaTitulo { background: @textoFuerte(110); border-radius: 12px; }"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(20, 18, 20, 18);
    col->setSpacing(12);

    QToolButton* cerrarMarca = nullptr;
    col->addLayout(cabeceraDialogoRecordatorio(
        "schedule", theme::color(Rol::primarioClaro), QStringLiteral("Posponer Recordatorio"),
        QStringLiteral("Selecciona una nueva fecha de vencimiento"), &cerrarMarca));
    connect(cerrarMarca, &QToolButton::clicked, this, &ModalPosponerRecordatorio::cerrar);

    auto* caja = new QWidget;
    caja->setObjectName(QStringLiteral("cajaTitulo"));
    caja->setAttribute(Qt::WA_StyledBackground, true);
    auto* filaCaja = new QHBoxLayout(caja);
    filaCaja->setContentsMargins(14, 10, 14, 10);
    _titulo = new QLabel;
    _titulo->setObjectName(QStringLiteral("tituloPospuesto"));
    _titulo->setFont(core::AppFonts::font(14, core::FontWeight::semiBold));
    _titulo->setMinimumWidth(40);
    filaCaja->addWidget(_titulo, 1);
    col->addWidget(caja);

    col->addWidget(rotuloRecordatorio(QStringLiteral("OPCIONES RÁPIDAS")));
    for (std::size_t i = 0; i < _filas.size(); ++i) {
        Fila& f = _filas[i];
        f.boton = new QPushButton;
        f.boton->setObjectName(QStringLiteral("opcionPosponer%1").arg(i));
        f.boton->setProperty("recordatorio", QStringLiteral("opcion"));
        f.boton->setCursor(Qt::PointingHandCursor);
        f.boton->setMinimumHeight(50);
        auto* dentro = new QHBoxLayout(f.boton);
        dentro->setContentsMargins(14, 6, 14, 6);
        dentro->setSpacing(10);
        f.etiqueta = new QLabel(QString::fromUtf16(kEtiquetas[i]));
        f.etiqueta->setAttribute(Qt::WA_TransparentForMouseEvents);
        f.fecha = new QLabel;
        f.fecha->setObjectName(QStringLiteral("fechaOpcion"));
        f.fecha->setProperty("consola", QStringLiteral("tenue"));
        f.fecha->setFont(core::AppFonts::font(12));
        f.fecha->setAttribute(Qt::WA_TransparentForMouseEvents);
        if (i < 3) {
            dentro->addWidget(f.etiqueta);
            dentro->addStretch(1);
            dentro->addWidget(f.fecha);
        } else {
            // The date written out in full takes a line of its own under the label.
            auto* lineas = new QVBoxLayout;
            lineas->setSpacing(2);
            lineas->addWidget(f.etiqueta);
            lineas->addWidget(f.fecha);
            dentro->addLayout(lineas, 1);
            f.boton->setMinimumHeight(62);
        }
        f.marca = new QLabel;
        f.marca->setFixedSize(22, 22);
        f.marca->setAttribute(Qt::WA_TransparentForMouseEvents);
        dentro->addWidget(f.marca);
        const int indice = static_cast<int>(i);
        if (indice < 3) {
            connect(f.boton, &QPushButton::clicked, this, [this, indice] { elegirRapida(indice); });
        } else {
            connect(f.boton, &QPushButton::clicked, this, &ModalPosponerRecordatorio::elegirEnCalendario);
        }
        col->addWidget(f.boton);
    }

    _botones = botonesDialogoRecordatorio(QStringLiteral("Confirmar"), QStringLiteral("confirmarPosponer"));
    _botones.fila->setContentsMargins(0, 8, 0, 0);
    connect(_botones.cancelar, &QPushButton::clicked, this, &ModalPosponerRecordatorio::cerrar);
    connect(_botones.principal, &QPushButton::clicked, this, &ModalPosponerRecordatorio::confirmar);
    col->addLayout(_botones.fila);

    _medianoche->setSingleShot(true);
    connect(_medianoche, &QTimer::timeout, this, [this] {
        actualizar();
        programarMedianoche();
    });
    programarMedianoche();
    actualizar();
}

BottomSheet* ModalPosponerRecordatorio::show(QWidget* contexto, const RecordatoriosServicios& servicios,
                                             const QString& idNegocio, const domain::ErpRecordatorio& recordatorio) {
    auto* dialogo = new ModalPosponerRecordatorio(servicios, idNegocio, recordatorio);
    // A dialog whatever the window's width.
    return abrirModalAdaptableOscuro(contexto, dialogo, kAnchoDialogo, {}, 0);
}

void ModalPosponerRecordatorio::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    actualizar();
}

void ModalPosponerRecordatorio::programarMedianoche() {
    const QDateTime ahora = core::Clock::now();
    const QDateTime siguiente(ahora.date().addDays(1), QTime(0, 0, 1));
    _medianoche->start(static_cast<int>(std::clamp<qint64>(ahora.msecsTo(siguiente), 1000, 24LL * 3600 * 1000)));
}

void ModalPosponerRecordatorio::actualizar() {
    const QDateTime ahora = core::Clock::now();
    const auto rapidas = fechasRapidasPosponer(ahora);
    _elegida = filaElegidaPosponer(_nuevaFecha, ahora);
    _titulo->setText(
        _titulo->fontMetrics().elidedText(_recordatorio.titulo, Qt::ElideRight, std::max(40, _titulo->width())));
    _titulo->setToolTip(_recordatorio.titulo);
    for (std::size_t i = 0; i < _filas.size(); ++i) {
        Fila& f = _filas[i];
        const bool elegida = static_cast<int>(i) == _elegida;
        f.fecha->setText(i < 3 ? core::formatDate(rapidas[i].date(), QStringLiteral("ddd d MMM"))
                               : core::formatDate(_nuevaFecha.date(), QStringLiteral("dddd d 'de' MMMM, yyyy")));
        f.etiqueta->setFont(core::AppFonts::font(14, elegida ? core::FontWeight::bold : core::FontWeight::medium));
        f.etiqueta->setStyleSheet(elegida ? theme::hoja("color: @primarioClaro;")
                                          : theme::hoja("color: @textoInverso;"));
        const core::MaterialIcon marca = elegida ? core::MaterialIcon("check_circle")
                                         : i < 3 ? core::MaterialIcon("radio_button_unchecked")
                                                 : core::MaterialIcon("calendar_month");
        f.marca->setPixmap(
            marca.pixmap(20, elegida ? theme::color(Rol::primarioClaro) : theme::color(Rol::textoTenue)));
        ponerPropiedadHoja(f.boton, "seleccionado", elegida);
    }
}

void ModalPosponerRecordatorio::ajustarTitulo() {
    // One line, cut with an ellipsis at the width the box has now.
    const int ancho = _titulo->width() > 40 ? _titulo->width() : 360;
    _titulo->setText(_titulo->fontMetrics().elidedText(_recordatorio.titulo, Qt::ElideRight, ancho));
    _titulo->setToolTip(_recordatorio.titulo);
}

void ModalPosponerRecordatorio::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        confirmar();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ModalPosponerRecordatorio::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ajustarTitulo();
}

QString ModalPosponerRecordatorio::fechaDeFila(int indice) const {
    return _filas[static_cast<std::size_t>(indice)].fecha->text();
}

void ModalPosponerRecordatorio::elegirRapida(int indice) {
    _nuevaFecha = fechasRapidasPosponer(core::Clock::now())[static_cast<std::size_t>(indice)];
    actualizar();
}

void ModalPosponerRecordatorio::elegirEnCalendario() {
    const QDateTime ahora = core::Clock::now();
    const QDate inicial = _nuevaFecha > ahora ? _nuevaFecha.date() : fechasRapidasPosponer(ahora)[0].date();
    elegirFechaReservacion(
        this, inicial, ahora.date(), ahora.addDays(730).date(),
        [yo = QPointer<ModalPosponerRecordatorio>(this)](std::optional<QDate> dia) {
            if (yo && dia) {
                yo->_nuevaFecha = QDateTime(*dia, QTime(0, 0));
                yo->actualizar();
            }
        },
        QStringLiteral("Nueva fecha de vencimiento"));
}

void ModalPosponerRecordatorio::confirmar() {
    if (_guardando || !_s.recordatorios) {
        return;
    }
    ponerGuardando(true);
    const QDate dia = _nuevaFecha.date();
    QPointer<ModalPosponerRecordatorio> yo(this);
    // Watched from the holder, which outlives the dialog.
    _s.recordatorios->posponerRecordatorio(_recordatorio.idRecordatorio, _nuevaFecha, _idNegocio)
        .then(_s.recordatorios.get(), [yo, dia](const std::optional<QString>& error) {
            if (!yo) {
                return;
            }
            if (error) {
                yo->ponerGuardando(false);
                SnackBar::show(yo->window(), QStringLiteral("Error al posponer: ") + *error, SnackBar::Kind::error);
                return;
            }
            QPointer<QWidget> ventana(yo->window());
            yo->ponerGuardando(false);
            yo->cerrar();
            if (ventana) {
                SnackBar::show(ventana, QStringLiteral("Recordatorio pospuesto al ") + fechaRecordatorio(dia),
                               SnackBar::Kind::destacado);
            }
        });
}

void ModalPosponerRecordatorio::ponerGuardando(bool si) {
    _guardando = si;
    _botones.ponerGuardando(si);
    for (const Fila& f : _filas) {
        f.boton->setEnabled(!si);
    }
    if (auto* hoja = BottomSheet::of(this)) {
        hoja->setDismissible(!si);
    }
}

void ModalPosponerRecordatorio::cerrar() {
    if (_guardando) {
        return;
    }
    if (auto* hoja = BottomSheet::of(this)) {
        hoja->finish();
    }
}

} // namespace korvel::ui::erp
