/*
 * Builds the form's widgets, keeps what the user picks in members, and turns both into a
 * PagoHabitual on saving. Combo picks reach their members as they are made, while name, amount and
 * notes stay in their line edits until pagoEditado reads them. For the lists the members are the
 * source of truth: rellenarListas can rebuild the combos whenever a provider reports a change,
 * then looks up the entry to show from the stored ids. guardar validates, raises _guardando and
 * hands the template to the provider; the answer either lowers the flag again or closes the sheet.
 */
#include "app/presentation/screens/erp/pagos_habituales/modal_pago_habitual_form.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/core/utils/clock.h"
#include "app/core/utils/id_derivado.h"
#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/providers/pagos_habituales/pagos_habituales_provider.h"
#include "app/presentation/providers/proveedores/proveedores_provider.h"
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
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>
#include <utility>

namespace korvel::ui::erp {

using domain::PagoHabitual;
using theme::Rol;

namespace {

constexpr int kAnchoDialogo = 520;
// The first text is the value stored in the template, the second the label on screen. "mensual"
// has to stay in the table, because a new template starts with that key and the combo finds its
// entry by it.
constexpr std::array<std::pair<const char*, const char*>, 5> kFrecuencias = {{
    {"semanal", "Semanal"},
    {"quincenal", "Quincenal"},
    {"mensual", "Mensual"},
    {"bimestral", "Bimestral"},
    {"anual", "Anual"},
}};
// The lead in days and its label. A stored lead outside this table, say 2, leaves the combo blank,
// yet _recordatorioDias keeps the 2 and it is saved unless another entry is picked.
constexpr std::array<std::pair<int, const char*>, 4> kAlertas = {{
    {1, "1 día antes"},
    {3, "3 días antes"},
    {5, "5 días antes"},
    {7, "1 semana antes"},
}};

QLineEdit* campoTexto(const QString& nombre, const QString& pista, const QString& valor) {
    auto* c = new QLineEdit(valor);
    c->setObjectName(nombre);
    c->setPlaceholderText(pista);
    c->setFont(core::AppFonts::font(15));
    return c;
}

// Equal stretch factors give both widgets the same share of the row, whatever their contents.
QHBoxLayout* lado(QWidget* a, QWidget* b) {
    auto* fila = new QHBoxLayout;
    fila->setSpacing(12);
    fila->addWidget(a, 1);
    fila->addWidget(b, 1);
    return fila;
}

// Puts the entry whose data is `valor` on show; none (index -1) when no entry has it.
void mostrarValor(QComboBox* combo, const QVariant& valor) {
    combo->setCurrentIndex(combo->findData(valor));
}

// No id becomes an invalid QVariant, which is also the data of the first entry in the category,
// supplier and cost centre lists. That is how mostrarValor lands on "Sin categoría específica" and
// its counterparts without a special case.
QVariant valorDe(const std::optional<QString>& id) {
    return id ? QVariant(*id) : QVariant();
}

// The inverse of valorDe: picking the first entry of a list gives an empty optional, not an empty
// string.
std::optional<QString> idDe(const QVariant& valor) {
    return valor.isNull() ? std::nullopt : std::optional<QString>(valor.toString());
}

QPushButton* tileTipo(const QString& texto, const QString& nombre, const char* tono, core::MaterialIcon icono,
                      const QColor& color) {
    auto* b = new QPushButton(texto);
    b->setObjectName(nombre);
    // Dynamic properties that a style sheet can select on. These two are set once, before the
    // button is first shown, so a plain setProperty is enough; "seleccionado" changes later and
    // goes through ponerPropiedadHoja.
    b->setProperty("pagos", QStringLiteral("tipo"));
    b->setProperty("tono", QString::fromLatin1(tono));
    b->setIcon(icono.icon(18, color));
    b->setFont(core::AppFonts::font(12, core::FontWeight::bold));
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(48);
    return b;
}

} // namespace

// Fills the members first, since the widgets below take their starting values from them. The
// provider signals are connected only after every combo exists, because rellenarListas uses the
// three lists without checking their pointers.
ModalPagoHabitualForm::ModalPagoHabitualForm(PagosHabitualesServicios servicios, QString idNegocio,
                                             std::optional<PagoHabitual> pago, QWidget* parent)
    : QWidget(parent), _s(std::move(servicios)), _idNegocio(std::move(idNegocio)), _editado(std::move(pago)),
      _idAlta(core::nuevoId()) {
    setObjectName(QStringLiteral("ModalPagoHabitualForm"));
    // For a new template this is a default PagoHabitual, which supplies the empty optional ids and
    // the starting texts. The fields that need a real default of their own are chosen one by one
    // below.
    const PagoHabitual base = _editado.value_or(PagoHabitual{});
    _tipo = _editado ? base.tipo : QStringLiteral("gasto");
    _frecuenciaClave = _editado ? base.frecuencia : QStringLiteral("mensual");
    _dia = _editado ? base.diaPago : 1;
    _recordatorioDias = _editado ? base.recordatorioDiasAntes : 3;
    // The form has no control for the method, so an edit carries the stored one through unchanged
    // and a new template gets "transferencia".
    _metodoPago = _editado ? base.metodoPago : QStringLiteral("transferencia");
    // A new template starts at the present moment, time of day included. Only a date chosen
    // through elegirFecha is set to midnight.
    _proximaFecha = _editado ? base.proximaFecha : core::Clock::now();
    _idCategoria = base.idCategoriaErp;
    _idProveedor = base.idProveedor;
    _idGrupo = base.idGrupo;

    aplicarHojaConsola(this);
    // setStyleSheet replaces the widget's whole sheet, so the current one is read back and
    // extended. Without styleSheet() in front, anything set on this widget before would be lost.
    setStyleSheet(styleSheet() + hojaFormularioPago() +
                  theme::hojaBarrasDesplazamiento(theme::hoja("@textoInverso(50)"), theme::hoja("@textoInverso(90)")));
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);

    auto* cabecera = new QHBoxLayout;
    cabecera->setContentsMargins(20, 18, 16, 10);
    cabecera->setSpacing(12);
    cabecera->addWidget(discoIconoConsola("event_repeat", theme::color(Rol::primarioClaro), 40));
    QToolButton* cerrar = nullptr;
    cabecera->addLayout(
        cabeceraConsola(_editado ? QStringLiteral("Editar Pago Habitual") : QStringLiteral("Nuevo Pago Habitual"),
                        &cerrar),
        1);
    connect(cerrar, &QToolButton::clicked, this, [this] { cerrarHojaPago(this); });
    raiz->addLayout(cabecera);

    auto* desplazable = new QScrollArea;
    desplazable->setWidgetResizable(true);
    desplazable->setFrameShape(QFrame::NoFrame);
    desplazable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    desplazable->setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    // Only the scroll area stretches. The header above it and the footer below stay in view while
    // the fields scroll.
    raiz->addWidget(desplazable, 1);
    auto* cuerpo = new QWidget;
    desplazable->setWidget(cuerpo);
    auto* v = new QVBoxLayout(cuerpo);
    v->setContentsMargins(20, 4, 20, 12);
    v->setSpacing(14);

    _tileGasto = tileTipo(QStringLiteral("GASTO RECURRENTE"), QStringLiteral("tipoGasto"), "peligro", "trending_down",
                          theme::color(Rol::peligro));
    _tileIngreso = tileTipo(QStringLiteral("INGRESO RECURRENTE"), QStringLiteral("tipoIngreso"), "exito", "trending_up",
                            theme::color(Rol::exito));
    connect(_tileGasto, &QPushButton::clicked, this, [this] { setTipo(QStringLiteral("gasto")); });
    connect(_tileIngreso, &QPushButton::clicked, this, [this] { setTipo(QStringLiteral("ingreso")); });
    auto* tiles = new QHBoxLayout;
    tiles->setSpacing(12);
    tiles->addWidget(_tileGasto, 1);
    tiles->addWidget(_tileIngreso, 1);
    v->addLayout(tiles);

    _nombre = campoTexto(QStringLiteral("nombrePago"),
                         QStringLiteral("Ej. Renta Local Principal, CFE Luz, Internet..."), base.nombre);
    _errorNombre = errorCampoPago(QStringLiteral("errorNombre"));
    // textEdited fires on typing but not on setText, so the message disappears as soon as the user
    // starts correcting the field.
    connect(_nombre, &QLineEdit::textEdited, _errorNombre, &QLabel::hide);
    // Enter calls guardar directly and does not pass through the button, so the check of
    // _guardando inside guardar is what stops a second save from the keyboard.
    connect(_nombre, &QLineEdit::returnPressed, this, &ModalPagoHabitualForm::guardar);
    v->addWidget(rotuladoPago(QStringLiteral("NOMBRE DEL CONCEPTO O SERVICIO"), _nombre, _errorNombre));

    _monto = campoMontoPago(QStringLiteral("montoPago"));
    _monto.campo->setText(textoMontoInicial(base.montoEstimado));
    _errorMonto = errorCampoPago(QStringLiteral("errorMonto"));
    connect(_monto.campo, &QLineEdit::textEdited, _errorMonto, &QLabel::hide);
    connect(_monto.campo, &QLineEdit::returnPressed, this, &ModalPagoHabitualForm::guardar);
    connect(_monto.calculadora, &QPushButton::clicked, this, [this] { abrirCalculadoraPago(this, _monto.campo); });
    v->addWidget(rotuladoPago(QStringLiteral("MONTO ESTIMADO (MXN)"), _monto.fila, _errorMonto));

    _frecuencia = selectorPago(QStringLiteral("frecuenciaPago"));
    for (const auto& [clave, texto] : kFrecuencias) {
        _frecuencia->addItem(QString::fromUtf8(texto), QString::fromLatin1(clave));
    }
    mostrarValor(_frecuencia, _frecuenciaClave);
    // activated is emitted for a choice by the user only, not for clear, addItem or
    // setCurrentIndex. With currentIndexChanged, the refill in rellenarListas would select the
    // first entry of the category, supplier and cost centre lists and wipe the stored ids.
    connect(_frecuencia, &QComboBox::activated, this,
            [this](int i) { _frecuenciaClave = _frecuencia->itemData(i).toString(); });
    _diaPago = selectorPago(QStringLiteral("diaPago"));
    // The pay day and the next due date are independent here: choosing one does not move the
    // other.
    for (int dia = 1; dia <= 31; ++dia) {
        _diaPago->addItem(QStringLiteral("Día ") + QString::number(dia), dia);
    }
    mostrarValor(_diaPago, _dia);
    connect(_diaPago, &QComboBox::activated, this, [this](int i) { _dia = _diaPago->itemData(i).toInt(); });
    v->addLayout(lado(rotuladoPago(QStringLiteral("FRECUENCIA"), _frecuencia),
                      rotuladoPago(QStringLiteral("DÍA DE PAGO"), _diaPago)));

    _categorias = selectorPago(QStringLiteral("categoriaPago"));
    connect(_categorias, &QComboBox::activated, this, [this](int i) { _idCategoria = idDe(_categorias->itemData(i)); });
    v->addWidget(rotuladoPago(QStringLiteral("CATEGORÍA CONTABLE"), _categorias));

    _proveedores = selectorPago(QStringLiteral("proveedorPago"));
    connect(_proveedores, &QComboBox::activated, this,
            [this](int i) { _idProveedor = idDe(_proveedores->itemData(i)); });
    _filaProveedor = rotuladoPago(QStringLiteral("PROVEEDOR ASOCIADO (OPCIONAL)"), _proveedores);
    v->addWidget(_filaProveedor);

    _grupos = selectorPago(QStringLiteral("grupoPago"));
    connect(_grupos, &QComboBox::activated, this, [this](int i) { _idGrupo = idDe(_grupos->itemData(i)); });
    v->addWidget(rotuladoPago(QStringLiteral("CENTRO DE COSTOS / CUENTA PAGADORA"), _grupos));

    _fecha = botonFechaPago(QStringLiteral("fechaPago"));
    connect(_fecha, &QPushButton::clicked, this, &ModalPagoHabitualForm::seleccionarFecha);
    _alerta = selectorPago(QStringLiteral("alertaPago"));
    for (const auto& [dias, texto] : kAlertas) {
        _alerta->addItem(QString::fromUtf8(texto), dias);
    }
    mostrarValor(_alerta, _recordatorioDias);
    connect(_alerta, &QComboBox::activated, this, [this](int i) { _recordatorioDias = _alerta->itemData(i).toInt(); });
    v->addLayout(lado(rotuladoPago(QStringLiteral("PRÓXIMO VENCIMIENTO"), _fecha),
                      rotuladoPago(QStringLiteral("ALERTA DE VENCIMIENTO"), _alerta)));

    _notas = campoTexto(QStringLiteral("notasPago"), QStringLiteral("Ej. No. servicio CFE: 1234567, CLABE: 012180..."),
                        base.notas.value_or(QString()));
    v->addWidget(rotuladoPago(QStringLiteral("NOTAS / DATOS DE CONTRATO O CLABE (OPCIONAL)"), _notas));
    v->addStretch(1);

    _pie = piePago(_editado ? QStringLiteral("Guardar Cambios") : QStringLiteral("Crear Plantilla"),
                   QStringLiteral("guardarPagoHabitual"));
    _pie.fila->setContentsMargins(20, 10, 20, 18);
    connect(_pie.principal, &QPushButton::clicked, this, &ModalPagoHabitualForm::guardar);
    raiz->addLayout(_pie.fila);

    // Either provider may be absent; its lists then hold just their first entry. Using the form as
    // the receiver ends the connections when it is destroyed.
    if (_s.erp) {
        connect(_s.erp.get(), &ErpProvider::changed, this, &ModalPagoHabitualForm::rellenarListas);
    }
    if (_s.proveedores) {
        connect(_s.proveedores.get(), &ProveedoresProvider::changed, this, &ModalPagoHabitualForm::rellenarListas);
    }
    // Passing the current type drops nothing, so an edited template keeps its category and
    // supplier. The call marks the right tile, shows or hides the supplier row and fills the
    // lists. It comes before the size hint is read, because a hidden row takes no room in the
    // layout.
    setTipo(_tipo);
    ponerFechaPago(_fecha, _proximaFecha.date());
    fijarAltosPago(cuerpo);
    // The minimum follows the content up to a ceiling: a body hint of 500 gives 660, and from 540
    // upwards it stays at 700. Whatever does not fit is reached by scrolling.
    setMinimumHeight(qMin(cuerpo->sizeHint().height() + 160, 700));
    setMaximumHeight(760);
}

BottomSheet* ModalPagoHabitualForm::show(QWidget* contexto, const PagosHabitualesServicios& servicios,
                                         const QString& idNegocio, std::optional<PagoHabitual> pago) {
    auto* form = new ModalPagoHabitualForm(servicios, idNegocio, std::move(pago));
    // 0: a dialog at every window width.
    return abrirModalAdaptableOscuro(contexto, form, kAnchoDialogo, {}, 0);
}

// Safe to call with the type already set: the ids are dropped only on a real change. Going from
// "gasto" to "ingreso" clears category and supplier, and going back clears the category again but
// does not bring the supplier back.
void ModalPagoHabitualForm::setTipo(const QString& tipo) {
    if (tipo != _tipo) {
        // A category of the other type, or a supplier for an income, would be saved unseen.
        _idCategoria.reset();
        if (tipo != u"gasto") {
            _idProveedor.reset();
        }
    }
    _tipo = tipo;
    ponerPropiedadHoja(_tileGasto, "seleccionado", _tipo == u"gasto");
    ponerPropiedadHoja(_tileIngreso, "seleccionado", _tipo == u"ingreso");
    _filaProveedor->setVisible(_tipo == u"gasto");
    // Needed after every change of type, because the category list holds only the categories of
    // the current one.
    rellenarListas();
    // The supplier row has just appeared or gone, so the sheet is fitted again. During
    // construction the form may not be in a sheet yet, hence the check.
    if (auto* hoja = BottomSheet::of(this)) {
        hoja->fitContent();
    }
}

// Rebuilds the three lists from the providers without touching the stored ids. An id that is not
// in its list yet leaves the combo blank, and the next changed signal that brings the record puts
// it on show.
void ModalPagoHabitualForm::rellenarListas() {
    _categorias->clear();
    _categorias->addItem(QStringLiteral("Sin categoría específica"), QVariant());
    _grupos->clear();
    _grupos->addItem(QStringLiteral("Matriz / General"), QVariant());
    if (_s.erp) {
        for (const auto& c : _s.erp->categorias()) {
            if (c.tipo == _tipo) {
                _categorias->addItem(c.nombre, c.idCategoriaErp);
            }
        }
        for (const auto& g : _s.erp->grupos()) {
            _grupos->addItem(g.nombre, g.idGrupo);
        }
    }
    mostrarValor(_categorias, valorDe(_idCategoria));
    mostrarValor(_grupos, valorDe(_idGrupo));
    _proveedores->clear();
    _proveedores->addItem(QStringLiteral("Ninguno / Servicios Públicos"), QVariant());
    if (_s.proveedores) {
        for (const auto& p : _s.proveedores->proveedores()) {
            _proveedores->addItem(p.nombre, p.idProveedor);
        }
    }
    mostrarValor(_proveedores, valorDe(_idProveedor));
}

void ModalPagoHabitualForm::elegirFecha(const QDate& dia) {
    _proximaFecha = QDateTime(dia, QTime(0, 0));
    ponerFechaPago(_fecha, dia);
}

void ModalPagoHabitualForm::seleccionarFecha() {
    elegirFechaReservacion(
        this, _proximaFecha.date(), QDate(2020, 1, 1), QDate(2035, 1, 1),
        [yo = QPointer<ModalPagoHabitualForm>(this)](std::optional<QDate> dia) {
            // The picker can answer after the form is gone, or without a day; in both cases
            // nothing changes.
            if (yo && dia) {
                yo->elegirFecha(*dia);
            }
        },
        QStringLiteral("Próximo vencimiento"));
}

// Checks both fields before returning, so a form with no name and no valid amount shows both
// messages at once. A name made only of spaces counts as missing.
bool ModalPagoHabitualForm::validar() {
    const bool conNombre = !_nombre->text().trimmed().isEmpty();
    _errorNombre->setText(QStringLiteral("El nombre es obligatorio"));
    _errorNombre->setVisible(!conNombre);
    const auto error = errorMontoTecleado(_monto.campo->text(), QStringLiteral("Ingresa un monto"));
    _errorMonto->setText(error.value_or(QString()));
    _errorMonto->setVisible(error.has_value());
    return conNombre && !error;
}

// Reads the form without changing it. It does not validate, so guardar calls it only after validar
// has passed.
PagoHabitual ModalPagoHabitualForm::pagoEditado() const {
    PagoHabitual p;
    p.idPagoHabitual = _editado ? _editado->idPagoHabitual : _idAlta;
    // Stored already: an edit, never a create.
    p.creadoEn = _editado ? _editado->creadoEn : std::nullopt;
    p.idNegocio = _idNegocio;
    p.idGrupo = _idGrupo;
    p.idCategoriaErp = _idCategoria;
    p.idProveedor = _idProveedor;
    // Asked for at the moment of the call, so an edit carries the user who saves it and not the
    // one stored in the template.
    p.idUsuario = _s.idUsuario();
    p.nombre = _nombre->text().trimmed();
    p.tipo = _tipo;
    p.montoEstimado = montoTecleado(_monto.campo->text());
    p.frecuencia = _frecuenciaClave;
    p.diaPago = _dia;
    p.metodoPago = _metodoPago;
    p.proximaFecha = _proximaFecha;
    p.recordatorioDiasAntes = _recordatorioDias;
    p.esProrrateado = false;
    p.activo = _editado ? _editado->activo : true;
    const QString notas = _notas->text().trimmed();
    // Blank notes leave the optional empty, so clearing the field in an edit removes the stored
    // notes from the result.
    if (!notas.isEmpty()) {
        p.notas = notas;
    }
    return p;
}

void ModalPagoHabitualForm::guardar() {
    // validar comes last because it changes the error labels; a save already running or a form
    // without a provider leaves them as they are.
    if (_guardando || !_s.pagos || !validar()) {
        return;
    }
    setGuardando(true);
    PagosHabitualesProvider* holder = _s.pagos.get();
    const bool nuevo = !_editado.has_value();
    QPointer<ModalPagoHabitualForm> yo(this);
    // Watched from the holder, which outlives the form: a save that ends after a close says nothing.
    const std::optional<QDate> vencimientoCargado =
        _editado ? std::optional(_editado->proximaFecha.date()) : std::nullopt;
    holder->guardarPagoHabitual(pagoEditado(), vencimientoCargado)
        .then(holder, [yo, nuevo](const std::optional<QString>& error) {
            if (!yo) {
                return;
            }
            if (error) {
                // Lowering the flag allows another try. After a success it stays raised, so a
                // closing form cannot save twice.
                yo->setGuardando(false);
                SnackBar::show(yo, QStringLiteral("Error al guardar: ") + *error, SnackBar::Kind::error);
                return;
            }
            // The window is taken before closing, since the form may no longer be usable
            // afterwards. The message is then shown on the window, if that still exists.
            QPointer<QWidget> ventana(yo->window());
            cerrarHojaPago(yo);
            if (ventana) {
                SnackBar::show(ventana,
                               nuevo ? QStringLiteral("Pago habitual creado con éxito.")
                                     : QStringLiteral("Pago habitual actualizado."),
                               SnackBar::Kind::success);
            }
        });
}

void ModalPagoHabitualForm::setGuardando(bool guardando) {
    _guardando = guardando;
    ponerGuardandoPie(_pie, guardando);
}

} // namespace korvel::ui::erp
