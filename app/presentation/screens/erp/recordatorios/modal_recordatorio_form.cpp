/*
 * Builds the dialog that creates or edits a reminder, and sends what its fields hold to the
 * reminders provider. The choices of type, priority, date, time and links live in members, which
 * the widgets only mirror; title, amount and notes are read from their widgets at save time. The
 * constructor creates the widgets first and then pushes the starting values through the same
 * setters that the clicks use. Saving checks the title, locks the dialog, sends the reminder and
 * waits for the answer: an error unlocks the form, a success closes it and shows a notice on the
 * window behind.
 */
#include "app/presentation/screens/erp/recordatorios/modal_recordatorio_form.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/core/utils/clock.h"
#include "app/core/utils/formatters.h"
#include "app/core/utils/id_derivado.h"
#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/providers/proveedores/proveedores_provider.h"
#include "app/presentation/providers/recordatorios/erp_recordatorios_provider.h"
#include "app/presentation/screens/erp/recordatorios/dialogo_recordatorio_kit.h"
#include "app/presentation/screens/erp/recordatorios/recordatorio_vista.h"
#include "app/presentation/screens/erp/widgets/consola_kit.h"
#include "app/presentation/screens/erp/widgets/erp_calculadora_modal.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/filtro_monto.h"
#include "app/presentation/widgets/flow_layout.h"
#include "app/presentation/widgets/modal_adaptable.h"
#include "app/presentation/widgets/selector_fechas.h"
#include "app/presentation/widgets/snack_bar.h"
#include "app/presentation/widgets/time_picker_12h.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui::erp {

using theme::Rol;

namespace {

constexpr int kAnchoDialogo = 520;
// Caps both the minimum and the maximum height; a taller body scrolls inside the dialog.
constexpr int kAltoMaximo = 680;
// Widest a name may be in the two link lists, in pixels of the combo's font; longer ones end in an
// ellipsis.
constexpr int kAnchoNombre = 220;

// Stacks the label, the control and an optional widget below it, such as an error line. The layout
// makes them children of the returned widget, which has no parent until the caller adds it to a
// layout of its own. While the lower widget is hidden it takes no room.
QWidget* conRotulo(const QString& rotulo, QWidget* control, QWidget* debajo = nullptr) {
    auto* w = new QWidget;
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(6);
    col->addWidget(rotuloRecordatorio(rotulo));
    col->addWidget(control);
    if (debajo != nullptr) {
        col->addWidget(debajo);
    }
    return w;
}

// Shortens the shown text alone. The id goes into the item's data, so two names that look the same
// once cut still lead to different links.
QString recortado(const QComboBox* combo, const QString& texto) {
    return QFontMetrics(combo->font()).elidedText(texto, Qt::ElideRight, kAnchoNombre);
}

// The choice of `id` in `combo`, else an entry of its own for a link not among the loaded ones (kept as it was).
void elegirEn(QComboBox* combo, const std::optional<QString>& id, const QString& textoAusente) {
    // No link selects the first entry, so both fill methods must add their "none" entry before
    // anything else.
    if (!id) {
        combo->setCurrentIndex(0);
        return;
    }
    int indice = combo->findData(*id);
    if (indice < 0) {
        combo->addItem(recortado(combo, textoAusente), *id);
        indice = combo->count() - 1;
    }
    // Choosing by code does not emit activated, the signal the form listens to, so restoring a
    // selection here never writes back to _idGrupo or _idProveedor.
    combo->setCurrentIndex(indice);
}

} // namespace

// The starting values come from _editado, not from the parameter, which has been moved from by
// then; this works because _editado is declared before the members that read it. Without a
// reminder the form starts as "servicio" with priority "media", due 24 hours from now and with no
// time.
ModalRecordatorioForm::ModalRecordatorioForm(RecordatoriosServicios servicios, QString idNegocio,
                                             std::optional<domain::ErpRecordatorio> recordatorio, QWidget* parent)
    : QWidget(parent), _s(std::move(servicios)), _idNegocio(std::move(idNegocio)), _editado(std::move(recordatorio)),
      _idAlta(core::nuevoId()), _tipo(_editado ? _editado->tipo : QStringLiteral("servicio")),
      _prioridad(_editado ? _editado->prioridad : QStringLiteral("media")),
      _fechaLimite(_editado ? _editado->fechaLimite : core::Clock::now().addSecs(24 * 3600)),
      _hora(_editado ? horaDeRecordatorio(_editado->horaLimite) : std::nullopt),
      _idGrupo(_editado ? _editado->idGrupo : std::nullopt),
      _idProveedor(_editado ? _editado->idProveedor : std::nullopt) {
    setObjectName(QStringLiteral("ModalRecordatorioForm"));
    setMaximumWidth(kAnchoDialogo);
    aplicarHojaConsola(this);
    // setStyleSheet replaces the whole sheet, so the current one is read back and extended.
    // Setting the dialog and scroll bar rules by themselves would drop whatever the widget already
    // had.
    setStyleSheet(styleSheet() + hojaDialogoRecordatorio() +
                  theme::hojaBarrasDesplazamiento(theme::hoja("@textoInverso(50)"), theme::hoja("@textoInverso(90)")));

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);
    QToolButton* cerrarMarca = nullptr;
    auto* cabecera = cabeceraDialogoRecordatorio(
        "notification_add", theme::color(Rol::primarioClaro),
        _editado ? QStringLiteral("Editar Recordatorio") : QStringLiteral("Nuevo Recordatorio"),
        QStringLiteral("Alertas financieras, trámites y vencimientos"), &cerrarMarca);
    cabecera->setContentsMargins(20, 18, 16, 10);
    connect(cerrarMarca, &QToolButton::clicked, this, &ModalRecordatorioForm::cerrar);
    raiz->addLayout(cabecera);

    // Only the fields scroll. The header and the buttons are added straight to the outer layout,
    // so closing and saving stay in reach in a low window.
    auto* area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    raiz->addWidget(area, 1);
    auto* cuerpo = new QWidget;
    area->setWidget(cuerpo);
    auto* v = new QVBoxLayout(cuerpo);
    v->setContentsMargins(20, 4, 20, 12);
    v->setSpacing(14);

    _titulo = new QLineEdit(_editado ? _editado->titulo : QString());
    _titulo->setObjectName(QStringLiteral("tituloRecordatorio"));
    _titulo->setPlaceholderText(QStringLiteral("Ej. Declaración mensual SAT, Pago luz CFE, Renta local"));
    _titulo->setFont(core::AppFonts::font(15));
    _errorTitulo = new QLabel(QStringLiteral("El título es obligatorio"));
    _errorTitulo->setObjectName(QStringLiteral("errorCampo"));
    _errorTitulo->setFont(core::AppFonts::font(12));
    _errorTitulo->hide();
    // textEdited fires for typing and not for setText, so the message goes away once the user
    // starts to correct the title.
    connect(_titulo, &QLineEdit::textEdited, _errorTitulo, &QLabel::hide);
    // Enter in the title saves too. It can arrive during a save, when guardar returns at once.
    connect(_titulo, &QLineEdit::returnPressed, this, &ModalRecordatorioForm::guardar);
    v->addWidget(conRotulo(QStringLiteral("TÍTULO DEL RECORDATORIO *"), _titulo, _errorTitulo));

    auto* tipos = new QWidget;
    auto* flujo = new FlowLayout(tipos, 8, 8);
    // Chip i stands for entry i of the table, and setTipo relies on that match. The table must not
    // hold more entries than _chipsTipo has places, which is 6, since the index is not checked.
    for (std::size_t i = 0; i < kTiposFormulario.size(); ++i) {
        const QString valor = QString::fromLatin1(kTiposFormulario[i].valor);
        const VistaTipoRecordatorio vista = vistaTipoRecordatorio(valor);
        auto* b = new QPushButton(QString::fromUtf16(kTiposFormulario[i].etiqueta));
        b->setObjectName(QStringLiteral("tipo_") + valor);
        b->setProperty("recordatorio", QStringLiteral("chip"));
        b->setIcon(vista.icono.icon(16, vista.color));
        b->setCursor(Qt::PointingHandCursor);
        // The chip's own sheet covers just the selected state: a see-through tint of the type's
        // colour, at alpha 60 of 255, inside a border of the full colour.
        QColor fondo = vista.color;
        fondo.setAlpha(60);
        b->setStyleSheet(theme::hoja("QPushButton[seleccionado=\"true\"] { color: @textoInverso; }") +
                         QStringLiteral("QPushButton[seleccionado=\"true\"] { background: %1; border-color: %2; }")
                             .arg(core::cssColor(fondo), core::cssColor(vista.color)));
        // The value is captured by copy because the loop's variable is gone when the click comes.
        connect(b, &QPushButton::clicked, this, [this, valor] { setTipo(valor); });
        flujo->addWidget(b);
        _chipsTipo[i] = b;
    }
    v->addWidget(conRotulo(QStringLiteral("CATEGORÍA DE ALERTA"), tipos));

    auto* prioridades = new QWidget;
    auto* filaPrioridad = new QHBoxLayout(prioridades);
    filaPrioridad->setContentsMargins(0, 0, 0, 0);
    filaPrioridad->setSpacing(8);
    // The tiles follow the table's order, with 3 places in _tilesPrioridad. They get equal widths
    // here and their colours later, from setPrioridad.
    for (std::size_t i = 0; i < kPrioridadesFormulario.size(); ++i) {
        const QString valor = QString::fromLatin1(kPrioridadesFormulario[i].valor);
        auto* b = new QPushButton(QString::fromUtf16(kPrioridadesFormulario[i].etiqueta));
        b->setObjectName(QStringLiteral("prioridad_") + valor);
        b->setCursor(Qt::PointingHandCursor);
        b->setFont(core::AppFonts::font(13, core::FontWeight::semiBold));
        b->setMinimumHeight(44);
        connect(b, &QPushButton::clicked, this, [this, valor] { setPrioridad(valor); });
        filaPrioridad->addWidget(b, 1);
        _tilesPrioridad[i] = b;
    }
    v->addWidget(conRotulo(QStringLiteral("PRIORIDAD (SEMÁFORO)"), prioridades));

    auto* filaFecha = new QHBoxLayout;
    filaFecha->setSpacing(12);
    _fecha = new QPushButton;
    _fecha->setObjectName(QStringLiteral("fechaLimite"));
    _fecha->setProperty("recordatorio", QStringLiteral("campo"));
    _fecha->setIcon(core::MaterialIcon("calendar_today").icon(18, theme::color(Rol::primarioClaro)));
    _fecha->setCursor(Qt::PointingHandCursor);
    connect(_fecha, &QPushButton::clicked, this, &ModalRecordatorioForm::elegirFecha);
    filaFecha->addWidget(conRotulo(QStringLiteral("FECHA LÍMITE *"), _fecha), 3);
    auto* campoHora = new QWidget;
    auto* filaHora = new QHBoxLayout(campoHora);
    filaHora->setContentsMargins(0, 0, 0, 0);
    filaHora->setSpacing(0);
    _botonHora = new QPushButton;
    _botonHora->setObjectName(QStringLiteral("horaLimite"));
    _botonHora->setProperty("recordatorio", QStringLiteral("campo"));
    _botonHora->setIcon(core::MaterialIcon("schedule").icon(18, theme::color(Rol::primarioClaro)));
    _botonHora->setCursor(Qt::PointingHandCursor);
    connect(_botonHora, &QPushButton::clicked, this, &ModalRecordatorioForm::elegirHora);
    filaHora->addWidget(_botonHora, 1);
    _quitarHora = botonIconoConsola("close", QStringLiteral("quitarHora"), QStringLiteral("Quitar hora"), 32);
    // This button is the way back to no time at all, because leaving the time picker without a
    // choice changes nothing.
    connect(_quitarHora, &QToolButton::clicked, this, [this] { setHora(std::nullopt); });
    filaHora->addWidget(_quitarHora);
    filaFecha->addWidget(conRotulo(QStringLiteral("HORA (OPCIONAL)"), campoHora), 2);
    v->addLayout(filaFecha);

    auto* campoMonto = new QWidget;
    auto* filaMonto = new QHBoxLayout(campoMonto);
    filaMonto->setContentsMargins(0, 0, 0, 0);
    filaMonto->setSpacing(8);
    auto* signo = textoConsola(QStringLiteral("$"), 16, false);
    signo->setWordWrap(false);
    filaMonto->addWidget(signo);
    _monto = new CampoMonto;
    _monto->setObjectName(QStringLiteral("montoRecordatorio"));
    _monto->setPlaceholderText(QStringLiteral("0.00"));
    _monto->setFont(core::AppFonts::font(15));
    // A missing, zero or negative amount leaves the field blank, in line with
    // recordatorioDelFormulario, which sends no amount unless it is above zero.
    if (_editado && _editado->montoSugerido && *_editado->montoSugerido > 0) {
        _monto->setText(core::formatMontoCampo(*_editado->montoSugerido));
    }
    filaMonto->addWidget(_monto, 1);
    _calc = botonIconoConsola("calculate", QStringLiteral("abrirCalculadora"), QStringLiteral("Abrir calculadora"), 44);
    connect(_calc, &QToolButton::clicked, this, &ModalRecordatorioForm::abrirCalculadora);
    filaMonto->addWidget(_calc);
    v->addWidget(conRotulo(QStringLiteral("MONTO ESTIMADO (OPCIONAL)"), campoMonto));

    auto* filaEnlaces = new QHBoxLayout;
    filaEnlaces->setSpacing(12);
    _grupos = new QComboBox;
    _grupos->setObjectName(QStringLiteral("grupoRecordatorio"));
    // activated is emitted for the user's choices and not for changes made by code, so clearing
    // and refilling the list leaves _idGrupo alone. The first entry carries a null value, which
    // becomes "no cost centre".
    connect(_grupos, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        const QVariant dato = _grupos->itemData(i);
        _idGrupo = dato.isNull() ? std::nullopt : std::optional<QString>(dato.toString());
    });
    filaEnlaces->addWidget(conRotulo(QStringLiteral("CENTRO DE COSTOS"), _grupos), 1);
    _proveedores = new QComboBox;
    _proveedores->setObjectName(QStringLiteral("proveedorRecordatorio"));
    connect(_proveedores, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        const QVariant dato = _proveedores->itemData(i);
        _idProveedor = dato.isNull() ? std::nullopt : std::optional<QString>(dato.toString());
    });
    filaEnlaces->addWidget(conRotulo(QStringLiteral("PROVEEDOR VINCULADO"), _proveedores), 1);
    v->addLayout(filaEnlaces);

    _notas = new QPlainTextEdit(_editado ? _editado->descripcion.value_or(QString()) : QString());
    _notas->setObjectName(QStringLiteral("notasRecordatorio"));
    _notas->setPlaceholderText(QStringLiteral("Número de contrato, referencia de pago, enlace o instrucciones..."));
    _notas->setFont(core::AppFonts::font(14));
    // Tab moves on to the next control instead of typing a tab into the notes.
    _notas->setTabChangesFocus(true);
    _notas->setFixedHeight(QFontMetrics(_notas->font()).lineSpacing() * 2 + 28);
    v->addWidget(conRotulo(QStringLiteral("NOTAS / INSTRUCCIONES ADICIONALES"), _notas));
    v->addStretch(1);

    _botones =
        botonesDialogoRecordatorio(_editado ? QStringLiteral("Guardar Cambios") : QStringLiteral("Crear Recordatorio"),
                                   QStringLiteral("guardarRecordatorio"));
    _botones.fila->setContentsMargins(20, 10, 20, 18);
    connect(_botones.cancelar, &QPushButton::clicked, this, &ModalRecordatorioForm::cerrar);
    connect(_botones.principal, &QPushButton::clicked, this, &ModalRecordatorioForm::guardar);
    raiz->addLayout(_botones.fila);

    // The lists may arrive or change while the dialog is open, so each one is rebuilt when its
    // provider reports a change. Without a provider the list keeps its first entry, plus the
    // current link if there is one.
    if (_s.erp) {
        connect(_s.erp.get(), &ErpProvider::changed, this, &ModalRecordatorioForm::rellenarGrupos);
    }
    if (_s.proveedores) {
        connect(_s.proveedores.get(), &ProveedoresProvider::changed, this, &ModalRecordatorioForm::rellenarProveedores);
    }
    // These calls bring the widgets in line with the members. They must come after the widgets
    // have been created, since the setters use the chips, tiles and buttons without checking for
    // null.
    rellenarGrupos();
    rellenarProveedores();
    setTipo(_tipo);
    setPrioridad(_prioridad);
    setHora(_hora);
    _fecha->setText(fechaRecordatorio(_fechaLimite.date()));
    // Measured last, once the fields have their contents. A body that asks for 400 gives a minimum
    // of 570; one that asks for 600 would give 770, is held at 680 and scrolls.
    setMinimumHeight(std::min(cuerpo->sizeHint().height() + 170, kAltoMaximo));
    setMaximumHeight(kAltoMaximo);
}

// An empty recordatorio opens the form to create; a filled one opens it to edit that reminder.
BottomSheet* ModalRecordatorioForm::show(QWidget* contexto, const RecordatoriosServicios& servicios,
                                         const QString& idNegocio,
                                         std::optional<domain::ErpRecordatorio> recordatorio) {
    auto* form = new ModalRecordatorioForm(servicios, idNegocio, std::move(recordatorio));
    // A dialog whatever the window's width.
    return abrirModalAdaptableOscuro(contexto, form, kAnchoDialogo, {}, 0);
}

// Marks the chip whose value matches and unmarks the others, so at most one looks chosen if the
// table has no repeats. A type that is not in the table marks none, yet it stays in _tipo and is
// saved unchanged.
void ModalRecordatorioForm::setTipo(const QString& tipo) {
    _tipo = tipo;
    for (std::size_t i = 0; i < kTiposFormulario.size(); ++i) {
        ponerPropiedadHoja(_chipsTipo[i], "seleccionado", tipo == QLatin1String(kTiposFormulario[i].valor));
    }
}

// Rebuilds the style of each tile, because the colours depend on the priority as well as on the
// selection. With "media" chosen, the tile of that value gets its own colour, a tinted background
// and a 2 px border, while the rest turn dim with 1 px.
void ModalRecordatorioForm::setPrioridad(const QString& prioridad) {
    _prioridad = prioridad;
    for (std::size_t i = 0; i < kPrioridadesFormulario.size(); ++i) {
        const QString valor = QString::fromLatin1(kPrioridadesFormulario[i].valor);
        const bool elegida = prioridad == valor;
        const QColor color = colorPrioridadFormulario(valor);
        QColor fondo = color;
        fondo.setAlpha(elegida ? 70 : 0);
        _tilesPrioridad[i]->setProperty("seleccionado", elegida);
        _tilesPrioridad[i]->setStyleSheet(
            QStringLiteral("QPushButton { background: %1; color: %2; border: %3px solid %4; border-radius: 12px; "
                           "padding: 8px; }")
                .arg(core::cssColor(elegida ? fondo : theme::color(Rol::textoFuerte, 110)),
                     core::cssColor(elegida ? color : theme::color(Rol::textoTenue)),
                     elegida ? QStringLiteral("2") : QStringLiteral("1"),
                     core::cssColor(elegida ? color : theme::color(Rol::textoFuerte))));
    }
}

// The single place that changes the time after construction, so that the button's text, its empty
// look and the remove button agree. With no time there is nothing to remove and that button hides.
void ModalRecordatorioForm::setHora(const std::optional<core::TimeOfDay>& hora) {
    _hora = hora;
    _botonHora->setText(textoHoraRecordatorio(hora));
    ponerPropiedadHoja(_botonHora, "vacio", !hora.has_value());
    _quitarHora->setVisible(hora.has_value());
}

// Offers days from 1 January 2020 to 1 January 2035. The answer comes through a callback, which
// checks that the form still exists; no day chosen leaves the date as it was.
void ModalRecordatorioForm::elegirFecha() {
    const QDateTime actual = _fechaLimite;
    elegirFechaReservacion(
        this, actual.date(), QDate(2020, 1, 1), QDate(2035, 1, 1),
        [yo = QPointer<ModalRecordatorioForm>(this)](std::optional<QDate> dia) {
            if (yo && dia) {
                // Replaces the day and keeps the time of day: with a due date of the 5th at 09:20,
                // choosing the 8th gives the 8th at 09:20. The optional time in _hora is separate
                // and does not change.
                yo->_fechaLimite = QDateTime(*dia, yo->_fechaLimite.time());
                yo->_fecha->setText(fechaRecordatorio(*dia));
            }
        },
        QStringLiteral("Fecha límite"));
}

// The picker starts at the current time, or at 12:00 when none is set. That 12:00 is just a
// starting point: _hora stays empty unless the user accepts a time.
void ModalRecordatorioForm::elegirHora() {
    pickTime12Hour(
        this, _hora.value_or(core::TimeOfDay{12, 0}),
        [yo = QPointer<ModalRecordatorioForm>(this)](std::optional<core::TimeOfDay> hora) {
            if (yo && hora) {
                yo->setHora(hora);
            }
        },
        QStringLiteral("Hora límite"));
}

void ModalRecordatorioForm::abrirCalculadora() {
    bool ok = false;
    // Text that is blank or not a number opens the calculator with no starting value, rather than
    // with a zero.
    const double actual = _monto->text().trimmed().toDouble(&ok);
    // The calculator never calls back after this form is gone.
    ErpCalculadoraModal::show(this, ok ? std::optional<double>(actual) : std::nullopt, [this](double valor) {
        // A result of zero or less is ignored, so the amount already typed survives.
        if (valor > 0) {
            _monto->setText(core::formatMontoCampo(valor));
        }
    });
}

// Rebuilds the list from scratch. The selection survives because it is kept in _idGrupo and not in
// the combo; elegirEn finds it again by id, even if the order or the names have changed.
void ModalRecordatorioForm::rellenarGrupos() {
    _grupos->clear();
    _grupos->addItem(QStringLiteral("Todos / General"), QVariant());
    if (_s.erp) {
        for (const auto& g : _s.erp->grupos()) {
            _grupos->addItem(recortado(_grupos, g.nombre), g.idGrupo);
        }
    }
    // When the linked centre is not in the list, its entry shows the name stored with the
    // reminder, or a general text if there is none. Once a refill brings the centre in, clear has
    // removed that extra entry and the loaded one is selected.
    elegirEn(_grupos, _idGrupo,
             _editado && _editado->nombreGrupo ? *_editado->nombreGrupo : QStringLiteral("Centro vinculado"));
}

// Works as rellenarGrupos does, with _idProveedor holding the choice between refills.
void ModalRecordatorioForm::rellenarProveedores() {
    _proveedores->clear();
    _proveedores->addItem(QStringLiteral("Ninguno"), QVariant());
    if (_s.proveedores) {
        for (const auto& p : _s.proveedores->proveedores()) {
            _proveedores->addItem(recortado(_proveedores, p.nombre), p.idProveedor);
        }
    }
    elegirEn(_proveedores, _idProveedor,
             _editado && _editado->nombreProveedor ? *_editado->nombreProveedor
                                                   : QStringLiteral("Proveedor vinculado"));
}

// Builds a new object from the fields and members and changes nothing in the form, so it can be
// called at any moment. Values without a control are copied from _editado, because a field left
// out here would reach the provider with its default and lose what was stored.
domain::ErpRecordatorio ModalRecordatorioForm::recordatorioDelFormulario() const {
    domain::ErpRecordatorio r;
    r.idRecordatorio = _editado ? _editado->idRecordatorio : _idAlta;
    // Stored already: an edit, never a create.
    r.creadoEn = _editado ? _editado->creadoEn : std::nullopt;
    r.idNegocio = _idNegocio;
    r.idGrupo = _idGrupo;
    r.idPagoHabitual = _editado ? _editado->idPagoHabitual : std::nullopt;
    r.idProveedor = _idProveedor;
    r.idCliente = _editado ? _editado->idCliente : std::nullopt;
    // The user is the one of the loaded profile; without a profile the field keeps its default.
    if (_s.perfil && _s.perfil->profile()) {
        r.idUsuario = _s.perfil->profile()->id;
    }
    r.titulo = _titulo->text().trimmed();
    const QString notas = _notas->toPlainText().trimmed();
    // Notes made of nothing but spaces or line breaks count as no description, not as an empty
    // text.
    r.descripcion = notas.isEmpty() ? std::nullopt : std::optional<QString>(notas);
    r.tipo = _tipo;
    r.prioridad = _prioridad;
    r.fechaLimite = _fechaLimite;
    r.horaLimite = _hora ? std::optional<QString>(core::TimeUtils::to24HourString(*_hora)) : std::nullopt;
    r.estado = _editado ? _editado->estado : QStringLiteral("pendiente");
    bool ok = false;
    const double monto = _monto->text().trimmed().toDouble(&ok);
    // "250.5" is sent as 250.5, while "0", a blank field or text that does not parse is sent as no
    // amount.
    r.montoSugerido = ok && monto > 0 ? std::optional<double>(monto) : std::nullopt;
    r.notificarLocal = _editado ? _editado->notificarLocal : true;
    if (_editado) {
        r.nombreGrupo = _editado->nombreGrupo;
        r.nombreProveedor = _editado->nombreProveedor;
        r.nombreCliente = _editado->nombreCliente;
        r.nombrePagoHabitual = _editado->nombrePagoHabitual;
    }
    return r;
}

// A call during a save, or without a reminders provider, does nothing. The title is checked before
// the dialog locks, so a blank one leaves the form usable with the focus on the field to fix.
void ModalRecordatorioForm::guardar() {
    if (_guardando || !_s.recordatorios) {
        return;
    }
    if (_titulo->text().trimmed().isEmpty()) {
        _errorTitulo->show();
        _titulo->setFocus();
        return;
    }
    _errorTitulo->hide();
    // Locks before the request starts, so a second click or Enter meets the flag and cannot send
    // the reminder twice.
    ponerGuardando(true);
    // Copied into the callback, so the final message can be chosen after cerrar without touching
    // the form again.
    const bool nuevo = !_editado;
    QPointer<ModalRecordatorioForm> yo(this);
    // Watched from the holder, which outlives the form: a save that ends after a close says nothing.
    _s.recordatorios->guardarRecordatorio(recordatorioDelFormulario())
        .then(_s.recordatorios.get(), [yo, nuevo](const std::optional<QString>& error) {
            if (!yo) {
                return;
            }
            if (error) {
                // Unlocks so the user can try again; the fields were not touched.
                yo->ponerGuardando(false);
                SnackBar::show(yo->window(), QStringLiteral("Error al guardar: ") + *error, SnackBar::Kind::error);
                return;
            }
            // The window is taken before closing because the form may be gone afterwards, and the
            // notice needs a widget that outlives it. It is guarded as well, since the window
            // itself could go away with the dialog.
            QPointer<QWidget> ventana(yo->window());
            // cerrar refuses to run while this flag is set, so it has to be cleared first or the
            // dialog would stay open after a successful save.
            yo->_guardando = false;
            yo->cerrar();
            if (ventana) {
                SnackBar::show(ventana,
                               nuevo ? QStringLiteral("Recordatorio programado con éxito.")
                                     : QStringLiteral("Recordatorio actualizado."),
                               SnackBar::Kind::success);
            }
        });
}

// Keeps the flag, the buttons and the sheet in step: during a save the sheet cannot be dismissed
// either. A form placed outside a BottomSheet has no sheet to lock and skips that part.
void ModalRecordatorioForm::ponerGuardando(bool si) {
    _guardando = si;
    _botones.ponerGuardando(si);
    if (auto* hoja = BottomSheet::of(this)) {
        hoja->setDismissible(!si);
    }
}

// Both the close mark and Cancel come here, and neither closes the dialog while a save is running.
void ModalRecordatorioForm::cerrar() {
    if (_guardando) {
        return;
    }
    if (auto* hoja = BottomSheet::of(this)) {
        hoja->finish();
    }
}

} // namespace korvel::ui::erp
