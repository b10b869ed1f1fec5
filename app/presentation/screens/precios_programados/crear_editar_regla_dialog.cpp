/*
 * Shows the modal form that creates a scheduled price rule or edits an existing one, and saves it
 * through the price provider. The edited values live in the dialog: the cards report changes, the
 * dialog stores them and, for most, hands its state back for display. The name is the exception,
 * read from its field when saving. The catalogue provider feeds the product tree and can make it
 * reload while the form is open. Saving validates, locks the buttons and waits for an asynchronous
 * result, during which the dialog may be closed and destroyed.
 */
#include "app/presentation/screens/precios_programados/crear_editar_regla_dialog.h"

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_styles.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/providers/precios_programados_provider.h"
#include "app/presentation/screens/precios_programados/arbol_seleccion_productos.h"
#include "app/presentation/screens/precios_programados/modificador_precio_card.h"
#include "app/presentation/screens/precios_programados/regla_precio_textos.h"
#include "app/presentation/widgets/kit_formulario.h"
#include "app/presentation/widgets/rueda_carga.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace korvel::ui {

using domain::ReglaPrecioProgramado;
using theme::Rol;

namespace {

// The schedule values the form opens with. A new rule runs from 22:00 to 02:00, so its end is
// earlier on the clock than its start: the range crosses midnight. Both returns fill DiasHorarios
// by position, so the order of its fields matters; the last two values are aplicaPos and
// aplicaB2c.
DiasHorarios diasDe(const std::optional<ReglaPrecioProgramado>& r) {
    if (!r) {
        return {{4, 5, 6},
                QStringLiteral("22:00"),
                QStringLiteral("02:00"),
                domain::MomentoAplicacionPrecio::alOrdenar,
                true,
                true};
    }
    return {r->diasSemana, r->horaInicio, r->horaFin, r->momentoAplicacion, r->aplicaPos, r->aplicaB2c};
}

} // namespace

// Without a rule the form starts as a 15 percent increase with no categories or products. The
// later members are initialised from _regla, because `regla` has already been moved from, so
// _regla must stay declared before them in the class.
CrearEditarReglaDialog::CrearEditarReglaDialog(ReglaEditorServicios servicios,
                                               std::optional<ReglaPrecioProgramado> regla, QWidget* parent)
    : QDialog(parent), _s(std::move(servicios)), _regla(std::move(regla)),
      _tipoAjuste(_regla ? _regla->tipoAjuste : domain::TipoAjustePrecio::aumento),
      _unidadCalculo(_regla ? _regla->unidadCalculo : domain::UnidadCalculoPrecio::porcentaje),
      _valor(_regla ? _regla->valor : 15.0), _dias(diasDe(_regla)),
      _idsCategorias(_regla ? _regla->idsCategorias : QStringList()),
      _idsProductos(_regla ? _regla->idsProductos : QStringList()) {
    setObjectName(QStringLiteral("CrearEditarReglaDialog"));
    setModal(true);
    setWindowTitle(_regla ? QStringLiteral("Editar Precio Programado") : QStringLiteral("Nuevo Precio Programado"));
    setMaximumSize(560, 720);
    resize(560, 720);
    setStyleSheet(
        QStringLiteral("QDialog#CrearEditarReglaDialog { background: %1; }").arg(theme::css(Rol::superficieTenue)));
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);

    QWidget* cabecera = franjaFormulario(QStringLiteral("cabeceraRegla"));
    auto* filaCabecera = new QHBoxLayout(cabecera);
    filaCabecera->setContentsMargins(18, 14, 12, 14);
    auto* icono = new QLabel;
    icono->setPixmap(core::MaterialIcon("price_change").pixmap(28, theme::color(Rol::primario)));
    filaCabecera->addWidget(icono);
    auto* titulos = new QVBoxLayout;
    titulos->setSpacing(2);
    titulos->addWidget(etiquetaFormulario(windowTitle(), 17, core::FontWeight::bold, Rol::textoPrincipal,
                                          QStringLiteral("tituloRegla")));
    titulos->addWidget(etiquetaFormulario(QStringLiteral("Configuración de tarifa automática por horario"), 12,
                                          core::FontWeight::regular, Rol::textoSecundario));
    filaCabecera->addLayout(titulos, 1);
    auto* cerrar = new QPushButton;
    cerrar->setObjectName(QStringLiteral("cerrarRegla"));
    cerrar->setToolTip(QStringLiteral("Cerrar"));
    cerrar->setIcon(core::MaterialIcon("close").icon(22, theme::color(Rol::textoSecundario)));
    cerrar->setFixedSize(44, 44);
    theme::aplicarEstilo(cerrar, theme::Estilo::botonDiscreto);
    connect(cerrar, &QPushButton::clicked, this, &QDialog::reject);
    filaCabecera->addWidget(cerrar, 0, Qt::AlignTop);
    raiz->addWidget(cabecera);

    auto* cuerpo = new QWidget;
    cuerpo->setObjectName(QStringLiteral("lienzoRegla"));
    cuerpo->setStyleSheet(QStringLiteral("#lienzoRegla { background: transparent; }"));
    auto* v = new QVBoxLayout(cuerpo);
    v->setContentsMargins(18, 16, 18, 16);
    v->setSpacing(12);
    v->addWidget(etiquetaFormulario(QStringLiteral("Nombre de la regla o tarifa"), 13, core::FontWeight::semiBold,
                                    Rol::textoFuerte));
    _nombre = new QLineEdit(_regla ? _regla->nombre : QString());
    _nombre->setObjectName(QStringLiteral("campoNombreRegla"));
    _nombre->setPlaceholderText(QStringLiteral("Ej. Tarifa Nocturna, Happy Hour, Fin de Semana..."));
    _nombre->setMinimumHeight(44);
    theme::aplicarEstilo(_nombre, theme::Estilo::campo);
    v->addWidget(_nombre);
    _errorNombre = errorCampo(QStringLiteral("errorNombreRegla"));
    v->addWidget(_errorNombre);

    _modificador = new ModificadorPrecioCard(_tipoAjuste, _unidadCalculo, _valor);
    v->addWidget(_modificador);
    connect(_modificador, &ModificadorPrecioCard::tipoCambiado, this, [this](domain::TipoAjustePrecio t) {
        _tipoAjuste = t;
        refrescar();
    });
    connect(_modificador, &ModificadorPrecioCard::unidadCambiada, this, [this](domain::UnidadCalculoPrecio u) {
        _unidadCalculo = u;
        refrescar();
    });
    // The value is only stored: the modifier card's mostrar takes just the type and the unit, so
    // there is nothing to hand back.
    connect(_modificador, &ModificadorPrecioCard::valorCambiado, this, [this](double valor) { _valor = valor; });

    _diasCard = new DiasHorariosCard(_dias, _s.elegirHora);
    v->addWidget(_diasCard);
    // Each of these handlers changes one field of _dias, then refrescar gives the whole of it back
    // to the card, so the card is shown the same values that will be saved.
    connect(_diasCard, &DiasHorariosCard::diasCambiados, this, [this](const std::vector<int>& d) {
        _dias.diasSemana = d;
        refrescar();
    });
    connect(_diasCard, &DiasHorariosCard::inicioCambiado, this, [this](const QString& h) {
        _dias.horaInicio = h;
        refrescar();
    });
    connect(_diasCard, &DiasHorariosCard::finCambiado, this, [this](const QString& h) {
        _dias.horaFin = h;
        refrescar();
    });
    connect(_diasCard, &DiasHorariosCard::momentoCambiado, this, [this](domain::MomentoAplicacionPrecio m) {
        _dias.momento = m;
        refrescar();
    });
    connect(_diasCard, &DiasHorariosCard::aplicaPosCambiado, this, [this](bool a) {
        _dias.aplicaPos = a;
        refrescar();
    });
    connect(_diasCard, &DiasHorariosCard::aplicaB2cCambiado, this, [this](bool a) {
        _dias.aplicaB2c = a;
        refrescar();
    });

    auto* productos = new QFrame;
    productos->setObjectName(QStringLiteral("tarjetaProductosRegla"));
    QVBoxLayout* vp = cuerpoTarjeta(productos, QStringLiteral("Productos y Categorías"),
                                    QStringLiteral("Marca las categorías o productos que tendrán este precio"));
    _arbol = new ArbolSeleccionProductos;
    vp->addWidget(_arbol);
    v->addWidget(productos);
    v->addStretch();
    // Only the body scrolls; the header and the button bar sit in the outer layout and stay in
    // view.
    raiz->addWidget(areaDesplazable(cuerpo, QStringLiteral("cuerpoRegla")), 1);
    // Loading a catalogue or setting a selection doesn't emit this, so the ids of the rule being
    // edited are replaced only after a tap in the tree.
    connect(_arbol, &ArbolSeleccionProductos::seleccionCambiada, this, [this](const SeleccionArbol& s) {
        _idsCategorias = s.idsCategorias;
        _idsProductos = s.idsProductos;
    });
    cargarCatalogo();
    // cargarCatalogo does nothing without a catalogue provider; this call still gives the tree the
    // rule's ids in that case.
    _arbol->setSeleccion({_idsCategorias, _idsProductos});
    if (_s.catalogo) {
        connect(_s.catalogo.get(), &CatalogoProvider::changed, this, &CrearEditarReglaDialog::cargarCatalogo);
    }

    QWidget* pie = franjaFormulario(QStringLiteral("pieRegla"), true);
    auto* filaPie = new QHBoxLayout(pie);
    filaPie->setContentsMargins(18, 12, 18, 12);
    _cancelar = new QPushButton(QStringLiteral("Cancelar"));
    _cancelar->setObjectName(QStringLiteral("cancelarRegla"));
    _cancelar->setMinimumHeight(48);
    theme::aplicarEstilo(_cancelar, theme::Estilo::botonSecundario);
    connect(_cancelar, &QPushButton::clicked, this, &QDialog::reject);
    _guardar = new QPushButton(_regla ? QStringLiteral("Guardar Cambios") : QStringLiteral("Crear Precio Programado"));
    _guardar->setObjectName(QStringLiteral("guardarRegla"));
    _guardar->setMinimumHeight(48);
    _guardar->setDefault(true);
    theme::aplicarEstilo(_guardar, theme::Estilo::botonPrimario);
    // A child of the button, so it is drawn on top of it; setGuardando centres it and empties the
    // text beneath.
    _rueda = new RuedaCarga(theme::color(Rol::textoInverso), 20, _guardar);
    _rueda->hide();
    connect(_guardar, &QPushButton::clicked, this, &CrearEditarReglaDialog::guardar);
    filaPie->addWidget(_cancelar, 1);
    filaPie->addWidget(_guardar, 2);
    raiz->addWidget(pie);
}

// Opens the dialog without blocking and returns at once. The dialog deletes itself after closing,
// so a caller must not use the returned pointer beyond that. Its parent is the window of
// `contexto`, or none when that is null.
CrearEditarReglaDialog* CrearEditarReglaDialog::mostrar(QWidget* contexto, ReglaEditorServicios servicios,
                                                        std::optional<ReglaPrecioProgramado> regla) {
    auto* dialogo = new CrearEditarReglaDialog(std::move(servicios), std::move(regla),
                                               contexto != nullptr ? contexto->window() : nullptr);
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    dialogo->open();
    return dialogo;
}

// Also runs each time the provider reports a change. The rebuild leaves only the first category
// open, and the selection is given again from the dialog's own ids. Ids with no card in the new
// catalogue are not dropped by a reload.
void CrearEditarReglaDialog::cargarCatalogo() {
    if (_s.catalogo) {
        _arbol->setCatalogo(_s.catalogo->categoriasActivas(), _s.catalogo->productos());
        _arbol->setSeleccion({_idsCategorias, _idsProductos});
    }
}

void CrearEditarReglaDialog::refrescar() {
    _modificador->mostrar(_tipoAjuste, _unidadCalculo);
    _diasCard->mostrar(_dias);
}

// Starts from a copy of the edited rule, so fields this form doesn't set are carried through
// unchanged; a new rule starts from the default values. The name loses its outer spaces: "  Noche
// " becomes "Noche".
ReglaPrecioProgramado CrearEditarReglaDialog::formulario() const {
    ReglaPrecioProgramado r = _regla.value_or(ReglaPrecioProgramado{});
    r.nombre = _nombre->text().trimmed();
    r.tipoAjuste = _tipoAjuste;
    r.unidadCalculo = _unidadCalculo;
    r.valor = _valor;
    r.diasSemana = _dias.diasSemana;
    r.horaInicio = _dias.horaInicio;
    r.horaFin = _dias.horaFin;
    r.momentoAplicacion = _dias.momento;
    r.aplicaPos = _dias.aplicaPos;
    r.aplicaB2c = _dias.aplicaB2c;
    r.idsCategorias = _idsCategorias;
    r.idsProductos = _idsProductos;
    return r;
}

// Enters or leaves the saving state. The header's close button stays enabled, so the dialog can
// still be closed during a save, which guardar's continuation has to allow for.
void CrearEditarReglaDialog::setGuardando(bool guardando) {
    _guardando = guardando;
    _cancelar->setEnabled(!guardando);
    _guardar->setEnabled(!guardando);
    _guardar->setText(guardando
                          ? QString()
                          : (_regla ? QStringLiteral("Guardar Cambios") : QStringLiteral("Crear Precio Programado")));
    // Centred on each call, because the layout can change the button's size after the wheel is
    // created.
    _rueda->move((_guardar->width() - _rueda->width()) / 2, (_guardar->height() - _rueda->height()) / 2);
    _rueda->setVisible(guardando);
}

void CrearEditarReglaDialog::guardar() {
    // Drops a second request while one is running, and does nothing when there is no provider to
    // save with.
    if (_guardando || !_s.precios) {
        return;
    }
    const auto error = validarRegla(_nombre->text(), _valor, _idsCategorias, _idsProductos);
    // Called on each attempt, even without an error, so the label follows the latest result.
    // Errors in other fields have no label here and go to a warning shown for 4 seconds.
    mostrarErrorCampo(_errorNombre, error && error->campo == CampoRegla::nombre ? error->mensaje : QString());
    if (error) {
        if (error->campo != CampoRegla::nombre) {
            SnackBar::show(this, error->mensaje, SnackBar::Kind::warning, 4000);
        }
        return;
    }
    // Locked before the write starts, so a second click can't send the same rule twice.
    setGuardando(true);
    const bool nueva = !_regla;
    // formulario() takes the values now; edits made while the save runs are not part of it.
    QFuture<bool> escritura = nueva ? _s.precios->crearRegla(formulario()) : _s.precios->actualizarRegla(formulario());
    // Either widget may be destroyed before the result arrives. A QPointer then turns null, where
    // a captured `this` would dangle.
    QPointer<CrearEditarReglaDialog> yo(this);
    QPointer<QWidget> ventana(parentWidget());
    // Runs only while the provider lives; a reference held here would free it inside its own call.
    escritura.then(_s.precios.get(), [yo, ventana, nueva, precios = _s.precios.get()](bool guardada) {
        if (!yo) {
            return; // closed meanwhile: the save ends in the state holder without a message
        }
        // Unlocked before the result is looked at, so after a failure the form stays open with its
        // values and can be sent again.
        yo->setGuardando(false);
        if (!guardada) {
            SnackBar::show(yo, precios->error().value_or(QStringLiteral("Ocurrió un error al guardar.")),
                           SnackBar::Kind::error);
            return;
        }
        // A dialog opened through mostrar is deleted once accepted, so the message goes to the
        // parent window, which stays. The dialog itself is used only when there is no parent.
        yo->accept();
        SnackBar::show(ventana ? ventana.data() : yo.data(),
                       nueva ? QStringLiteral("Regla de precio programado creada exitosamente.")
                             : QStringLiteral("Regla actualizada correctamente."),
                       SnackBar::Kind::success, 4000);
    });
}

} // namespace korvel::ui
