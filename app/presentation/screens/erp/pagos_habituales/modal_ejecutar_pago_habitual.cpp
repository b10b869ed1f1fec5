#include "app/presentation/screens/erp/pagos_habituales/modal_ejecutar_pago_habitual.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/clock.h"
#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/providers/pagos_habituales/pagos_habituales_provider.h"
#include "app/presentation/screens/erp/pagos_habituales/pagos_habituales_reglas.h"
#include "app/presentation/screens/erp/widgets/consola_kit.h"
#include "app/presentation/widgets/filtro_monto.h"
#include "app/presentation/widgets/modal_adaptable.h"
#include "app/presentation/widgets/selector_fechas.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QUuid>
#include <QVBoxLayout>

#include <array>
#include <utility>

namespace korvel::ui::erp {

using domain::PagoHabitual;
using theme::Rol;

namespace {

constexpr int kAnchoDialogo = 480;
constexpr qint64 kDiasHaciaAdelante = 30;
constexpr std::array<std::pair<const char*, const char*>, 3> kMetodos = {{
    {"transferencia", "Transferencia"},
    {"efectivo", "Efectivo"},
    {"tarjeta", "Tarjeta"},
}};

} // namespace

ModalEjecutarPagoHabitual::ModalEjecutarPagoHabitual(PagosHabitualesServicios servicios, PagoHabitual pago,
                                                     QWidget* parent)
    : QWidget(parent), _s(std::move(servicios)), _pago(std::move(pago)),
      _idTransaccion(QUuid::createUuid().toString(QUuid::WithoutBraces)), _fechaPago(core::Clock::now()),
      _metodoPago(_pago.metodoPago.isEmpty() ? QStringLiteral("transferencia") : _pago.metodoPago),
      _idGrupo(_pago.idGrupo) {
    setObjectName(QStringLiteral("ModalEjecutarPagoHabitual"));
    const bool gasto = _pago.esGasto();
    const QColor acento = theme::color(gasto ? Rol::peligro : Rol::exito);
    aplicarHojaConsola(this);
    setStyleSheet(styleSheet() + hojaFormularioPago());
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(20, 18, 16, 18);
    col->setSpacing(14);

    auto* cabecera = new QHBoxLayout;
    cabecera->setSpacing(12);
    cabecera->addWidget(
        discoIconoConsola(gasto ? core::MaterialIcon("trending_down") : core::MaterialIcon("trending_up"), acento, 44));
    auto* titulos = new QVBoxLayout;
    titulos->setSpacing(2);
    auto* accion = textoConsola(gasto ? QStringLiteral("Registrar Desembolso") : QStringLiteral("Registrar Cobro"), 12);
    accion->setObjectName(QStringLiteral("accionPago"));
    titulos->addWidget(accion);
    auto* nombre = tituloConsola(QString(), 17);
    nombre->setObjectName(QStringLiteral("tituloModal"));
    nombre->setMinimumWidth(40);
    nombre->setText(nombre->fontMetrics().elidedText(_pago.nombre, Qt::ElideRight, kAnchoDialogo - 150));
    nombre->setToolTip(_pago.nombre);
    titulos->addWidget(nombre);
    cabecera->addLayout(titulos, 1);
    auto* cerrar = botonIconoConsola("close", QStringLiteral("cerrar"), QStringLiteral("Cerrar"));
    connect(cerrar, &QToolButton::clicked, this, [this] { cerrarHojaPago(this); });
    cabecera->addWidget(cerrar, 0, Qt::AlignTop);
    col->addLayout(cabecera);

    _monto = campoMontoPago(QStringLiteral("montoReal"));
    _monto.campo->setText(textoMontoInicial(_pago.montoEstimado));
    _errorMonto = errorCampoPago(QStringLiteral("errorMonto"));
    connect(_monto.campo, &QLineEdit::textEdited, _errorMonto, &QLabel::hide);
    connect(_monto.campo, &QLineEdit::returnPressed, this, &ModalEjecutarPagoHabitual::asentar);
    connect(_monto.calculadora, &QPushButton::clicked, this, [this] { abrirCalculadoraPago(this, _monto.campo); });
    col->addWidget(rotuladoPago(QStringLiteral("MONTO REAL DEL DESEMBOLSO"), _monto.fila, _errorMonto));

    _fecha = botonFechaPago(QStringLiteral("fechaPago"));
    ponerFechaPago(_fecha, _fechaPago.date());
    connect(_fecha, &QPushButton::clicked, this, &ModalEjecutarPagoHabitual::seleccionarFecha);
    _metodos = selectorPago(QStringLiteral("metodoPago"));
    for (const auto& [clave, texto] : kMetodos) {
        _metodos->addItem(QString::fromUtf8(texto), QString::fromLatin1(clave));
    }
    // A key outside the three shows no choice and is booked as stored unless one is picked.
    _metodos->setCurrentIndex(_metodos->findData(_metodoPago));
    connect(_metodos, &QComboBox::activated, this, [this](int i) { _metodoPago = _metodos->itemData(i).toString(); });
    auto* fila = new QHBoxLayout;
    fila->setSpacing(12);
    fila->addWidget(rotuladoPago(QStringLiteral("FECHA DEL PAGO"), _fecha), 1);
    fila->addWidget(rotuladoPago(QStringLiteral("MÉTODO DE PAGO"), _metodos), 1);
    col->addLayout(fila);

    _grupos = selectorPago(QStringLiteral("grupoPago"));
    connect(_grupos, &QComboBox::activated, this, [this](int i) {
        const QVariant v = _grupos->itemData(i);
        _idGrupo = v.isNull() ? std::nullopt : std::optional<QString>(v.toString());
        _eligioMatriz = v.isNull();
    });
    col->addWidget(rotuladoPago(QStringLiteral("CUENTA CONTABLE / SUCURSAL"), _grupos));
    if (_s.erp) {
        connect(_s.erp.get(), &ErpProvider::changed, this, &ModalEjecutarPagoHabitual::rellenarGrupos);
    }
    rellenarGrupos();

    _notas = new QLineEdit;
    _notas->setObjectName(QStringLiteral("notasPago"));
    _notas->setPlaceholderText(QStringLiteral("Ej. No. rastreo SPEI, folio factura..."));
    _notas->setFont(core::AppFonts::font(15));
    col->addWidget(rotuladoPago(QStringLiteral("NOTAS / FOLIO O COMPROBANTE (OPCIONAL)"), _notas));

    _pie = piePago(gasto ? QStringLiteral("Asentar Gasto") : QStringLiteral("Asentar Ingreso"),
                   QStringLiteral("asentarPago"));
    _pie.principal->setProperty("tono", gasto ? QStringLiteral("peligro") : QStringLiteral("exito"));
    connect(_pie.principal, &QPushButton::clicked, this, &ModalEjecutarPagoHabitual::asentar);
    col->addSpacing(4);
    col->addLayout(_pie.fila);
}

BottomSheet* ModalEjecutarPagoHabitual::show(QWidget* contexto, const PagosHabitualesServicios& servicios,
                                             const PagoHabitual& pago) {
    auto* dialogo = new ModalEjecutarPagoHabitual(servicios, pago);
    // 0: a dialog at every window width.
    return abrirModalAdaptableOscuro(contexto, dialogo, kAnchoDialogo, {}, 0);
}

QDate ModalEjecutarPagoHabitual::ultimoDiaPermitido() {
    return core::Clock::now().addSecs(kDiasHaciaAdelante * 24 * 3600).date();
}

void ModalEjecutarPagoHabitual::rellenarGrupos() {
    _grupos->clear();
    _grupos->addItem(QStringLiteral("Matriz / General"), QVariant());
    if (_s.erp) {
        for (const auto& g : _s.erp->grupos()) {
            _grupos->addItem(g.nombre, g.idGrupo);
        }
    }
    _grupos->setCurrentIndex(_idGrupo ? _grupos->findData(*_idGrupo) : 0);
}

void ModalEjecutarPagoHabitual::elegirFecha(const QDate& dia) {
    _fechaPago = QDateTime(dia, QTime(0, 0));
    ponerFechaPago(_fecha, dia);
}

void ModalEjecutarPagoHabitual::seleccionarFecha() {
    elegirFechaReservacion(
        this, _fechaPago.date(), QDate(2020, 1, 1), ultimoDiaPermitido(),
        [yo = QPointer<ModalEjecutarPagoHabitual>(this)](std::optional<QDate> dia) {
            if (yo && dia) {
                yo->elegirFecha(*dia);
            }
        },
        QStringLiteral("Fecha del pago"));
}

RegistroPagoHabitual ModalEjecutarPagoHabitual::registro() const {
    RegistroPagoHabitual r;
    r.idTransaccion = _idTransaccion;
    r.fecha = _fechaPago;
    r.idGrupo = _idGrupo;
    r.aMatriz = !_idGrupo && _eligioMatriz;
    r.idUsuario = _s.idUsuario();
    r.metodoPago = _metodoPago;
    const QString nota = _notas->text().trimmed();
    if (!nota.isEmpty()) {
        r.nota = nota;
    }
    r.monto = montoTecleado(_monto.campo->text());
    return r;
}

void ModalEjecutarPagoHabitual::asentar() {
    if (_guardando || !_s.pagos) {
        return;
    }
    const auto error = errorMontoTecleado(_monto.campo->text(), QStringLiteral("Ingresa el monto"));
    _errorMonto->setText(error.value_or(QString()));
    _errorMonto->setVisible(error.has_value());
    const RegistroPagoHabitual r = registro();
    if (error || r.monto <= 0) {
        return;
    }
    setGuardando(true);
    PagosHabitualesProvider* holder = _s.pagos.get();
    QPointer<ModalEjecutarPagoHabitual> yo(this);
    // Watched from the holder, which outlives the dialog: a booking that ends after a close says nothing.
    holder->registrarPagoRealizado(_pago, r).then(holder, [yo, r](const std::optional<QString>& fallo) {
        if (!yo) {
            return;
        }
        if (fallo) {
            yo->setGuardando(false);
            SnackBar::show(yo, QStringLiteral("Error al asentar el pago: ") + *fallo, SnackBar::Kind::error);
            return;
        }
        const auto terminar = [yo, r] {
            if (!yo) {
                return;
            }
            QPointer<QWidget> ventana(yo->window());
            const QString aviso = avisoPagoAsentado(yo->_pago.esGasto(), r.monto);
            cerrarHojaPago(yo);
            if (ventana) {
                SnackBar::show(ventana, aviso, SnackBar::Kind::success);
            }
        };
        if (!yo->_s.erp) {
            terminar();
            return;
        }
        // The ledger's entries and balances include the booking before the dialog says so.
        ErpProvider* erp = yo->_s.erp.get();
        erp->cargarDatos(yo->_pago.idNegocio, true)
            .then(erp, terminar)
            .onFailed(erp, terminar)
            .onCanceled(erp, terminar);
    });
}

void ModalEjecutarPagoHabitual::setGuardando(bool guardando) {
    _guardando = guardando;
    ponerGuardandoPie(_pie, guardando);
}

} // namespace korvel::ui::erp
