/*
 * Builds and runs the editing pane for one modifier group. Each input writes what the person
 * enters into _estado, and mostrar() reads it back into the titles, steppers and switches, so the
 * widgets and the draft stay in step. Option rows live in two parallel vectors, _filas and
 * _estado.opciones, where index i means the same option in both; adding and removing must touch
 * both. Row callbacks carry a stable key and look up the index when they fire. Saving goes from
 * guardar() through the caller's future to alGuardar(), and the fields stay editable while it
 * runs.
 */
#include "app/presentation/screens/catalogo/widgets/modificador_detalle_editor.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/presentation/screens/catalogo/widgets/boton_icono_catalogo.h"
#include "app/presentation/screens/catalogo/widgets/campo_formulario.h"
#include "app/presentation/screens/catalogo/widgets/fila_interruptor.h"
#include "app/presentation/screens/catalogo/widgets/grupo_modificador_sheet.h"
#include "app/presentation/utils/al_terminar_futuro.h"
#include "app/presentation/widgets/flow_layout.h"
#include "app/presentation/widgets/kit_formulario.h"
#include "app/presentation/widgets/rueda_carga.h"
#include "app/presentation/widgets/snack_bar.h"
#include "app/presentation/widgets/toggle_switch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace korvel::ui {

using theme::Rol;

ModificadorDetalleEditor::ModificadorDetalleEditor(std::optional<domain::GrupoPersonalizacion> grupo, QString idNegocio,
                                                   bool esNuevo, Guardar onGuardar, std::function<void()> onEliminar,
                                                   QWidget* parent)
    : QWidget(parent), _grupo(std::move(grupo)), _idNegocio(std::move(idNegocio)), _esNuevo(esNuevo),
      _onGuardar(std::move(onGuardar)), _onEliminar(std::move(onEliminar)),
      _estado(GrupoModificadorEstado::desde(_grupo)) {
    setObjectName(QStringLiteral("ModificadorDetalleEditor"));
    auto* columna = new QVBoxLayout(this);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(0);

    // The buttons go under the titles when the pane is too narrow for both on one line.
    auto* cabeza = new QBoxLayout(QBoxLayout::LeftToRight);
    _cabeza = cabeza;
    cabeza->setContentsMargins(24, 16, 24, 14);
    cabeza->setSpacing(10);
    auto* titulos = new QVBoxLayout;
    titulos->setSpacing(2);
    _titulo = new QLabel;
    _titulo->setObjectName(QStringLiteral("tituloEditor"));
    _titulo->setFont(core::AppFonts::font(19, core::FontWeight::bold));
    _titulo->setStyleSheet(theme::hoja("color: @textoPrincipal;"));
    // Ignored keeps a long title from forcing the pane wider; the label wraps instead. It is also
    // why acomodarCabeza() measures the text itself.
    _titulo->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    _titulo->setWordWrap(true);
    titulos->addWidget(_titulo);
    _subtitulo = new QLabel;
    _subtitulo->setObjectName(QStringLiteral("subtituloEditor"));
    _subtitulo->setStyleSheet(theme::hoja("color: @textoSecundario; font-size: 13px;"));
    _subtitulo->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    _subtitulo->setWordWrap(true);
    titulos->addWidget(_subtitulo);
    cabeza->addLayout(titulos, 1);
    _botonesCabeza = new QHBoxLayout;
    _botonesCabeza->setSpacing(10);
    _botonesCabeza->addStretch();
    cabeza->addLayout(_botonesCabeza);
    // A group not yet created, or a caller that passes no callback, gets no delete button.
    // _eliminar then stays null, and botonEliminar() returns that null.
    if (!_esNuevo && _onEliminar) {
        _eliminar = new QPushButton(QStringLiteral("Eliminar"));
        _eliminar->setObjectName(QStringLiteral("eliminarGrupo"));
        _eliminar->setIcon(core::MaterialIcon("delete_outline").icon(18, theme::color(Rol::peligro)));
        _eliminar->setMinimumHeight(44);
        _eliminar->setCursor(Qt::PointingHandCursor);
        _eliminar->setStyleSheet(theme::hoja("QPushButton { color: @peligro; background: @superficie; border: 1px "
                                             "solid @peligroBorde; border-radius: 10px; padding: 0 14px; "
                                             "font-weight: 600; } QPushButton:hover { background: @peligroFondo; }"
                                             " QPushButton:disabled { color: @textoTenue; border-color: @borde; }"));
        connect(_eliminar, &QPushButton::clicked, this, [this] {
            // _guardando is checked here as well as through the disabled button, so a group is not
            // deleted while its own save is running.
            if (_onEliminar && !_guardando) {
                _onEliminar();
            }
        });
        _botonesCabeza->addWidget(_eliminar);
    }
    _guardar = new QPushButton(_esNuevo ? QStringLiteral("Crear grupo") : QStringLiteral("Guardar cambios"));
    _guardar->setObjectName(QStringLiteral("guardarGrupo"));
    _guardar->setIcon(core::MaterialIcon("check").icon(18, theme::color(Rol::textoInverso)));
    _guardar->setMinimumHeight(44);
    _guardar->setCursor(Qt::PointingHandCursor);
    theme::aplicarEstilo(_guardar, theme::Estilo::botonPrimario);
    // The spinner sits in a layout inside the button itself, centred where the text goes.
    // setGuardando() blanks the text and icon while it shows, so the two never overlap.
    auto* enBoton = new QHBoxLayout(_guardar);
    enBoton->setContentsMargins(0, 0, 0, 0);
    _rueda = new RuedaCarga(theme::color(Rol::textoInverso), 20);
    _rueda->hide();
    enBoton->addWidget(_rueda, 0, Qt::AlignCenter);
    connect(_guardar, &QPushButton::clicked, this, &ModificadorDetalleEditor::guardar);
    _botonesCabeza->addWidget(_guardar);
    columna->addLayout(cabeza);
    auto* linea = new QFrame;
    linea->setFrameShape(QFrame::HLine);
    linea->setStyleSheet(theme::hoja("color: @lineaFina;"));
    columna->addWidget(linea);

    auto* cuerpo = new QWidget;
    cuerpo->setObjectName(QStringLiteral("cuerpoEditor"));
    auto* v = new QVBoxLayout(cuerpo);
    v->setSizeConstraint(QLayout::SetMinimumSize); // never squeezed below its content: it scrolls
    v->setContentsMargins(24, 18, 24, 24);
    v->setSpacing(16);

    // Side by side while the pane is wide enough, else the second goes under the first.
    auto* filaCampos = new QWidget;
    auto* campos = new FlowLayout(filaCampos, 16, 12);
    campos->setContentsMargins(0, 0, 0, 0);
    _nombre = new CampoFormulario(QStringLiteral("campoNombreGrupo"), QStringLiteral("Nombre del grupo *"),
                                  QStringLiteral("Ej: Salsas, Extras, Tipo de pan…"));
    _nombre->setFixedWidth(340);
    _nombre->linea()->setText(_estado.nombre);
    // Typing clears the error that guardar() puts under the field when the name is empty.
    _nombre->alEditar([this](const QString& t) {
        _estado.nombre = t;
        _nombre->mostrarError({});
    });
    _etiqueta =
        new CampoFormulario(QStringLiteral("campoEtiquetaGrupo"), QStringLiteral("Etiqueta distintiva (opcional)"),
                            QStringLiteral("Ej: Elige 1 opción, Hasta 3…"));
    _etiqueta->setFixedWidth(340);
    _etiqueta->linea()->setText(_estado.etiqueta);
    _etiqueta->alEditar([this](const QString& t) { _estado.etiqueta = t; });
    campos->addWidget(_nombre);
    campos->addWidget(_etiqueta);
    v->addWidget(filaCampos);

    auto* filaLimites = new QWidget;
    auto* limites = new FlowLayout(filaLimites, 16, 12);
    limites->setContentsMargins(0, 0, 0, 0);
    _minimo =
        new NumStepper(QStringLiteral("stepperMinimo"), QStringLiteral("Selección mínima"), NumStepper::Forma::enLinea);
    _minimo->setFixedWidth(220);
    _maximo = new NumStepper(QStringLiteral("stepperMaximo"), QStringLiteral("Selección máxima (0 = Sin límite)"),
                             NumStepper::Forma::enLinea);
    _maximo->setFixedWidth(240);
    limites->addWidget(_minimo);
    limites->addWidget(_maximo);
    v->addWidget(filaLimites);
    // A change in either limit redraws both steppers, because the ceiling of the minimum is asked
    // of _estado again in mostrar().
    connect(_minimo, &NumStepper::cambiado, this, [this](int valor) {
        _estado.setMinimo(valor);
        mostrar();
    });
    connect(_maximo, &NumStepper::cambiado, this, [this](int valor) {
        _estado.setMaximo(valor);
        mostrar();
    });

    auto* interruptores = tarjetaFormulario(QStringLiteral("cajaInterruptores"));
    auto* vi = new QVBoxLayout(interruptores);
    vi->setContentsMargins(14, 8, 14, 8);
    vi->setSpacing(6);
    _repeticion = new FilaInterruptor(QStringLiteral("filaRepeticion"), QStringLiteral("Permitir repetición"),
                                      QStringLiteral("Se puede elegir la misma opción varias veces"));
    _vincular =
        new FilaInterruptor(QStringLiteral("filaVincular"), QStringLiteral("Vincular con la cantidad del producto"),
                            QStringLiteral("Multiplica las opciones requeridas por la cantidad de piezas"));
    vi->addWidget(_repeticion);
    auto* separador = new QFrame;
    separador->setFrameShape(QFrame::HLine);
    separador->setStyleSheet(theme::hoja("color: @lineaFina;"));
    vi->addWidget(separador);
    vi->addWidget(_vincular);
    v->addWidget(interruptores);
    connect(_repeticion->interruptor(), &ToggleSwitch::toggled, this, [this](bool on) {
        _estado.permitirRepeticion = on;
        mostrar();
    });
    connect(_vincular->interruptor(), &ToggleSwitch::toggled, this, [this](bool on) {
        _estado.setVincular(on);
        mostrar();
    });

    auto* cabezaOpciones = new QHBoxLayout;
    cabezaOpciones->addWidget(
        etiquetaFormulario(QStringLiteral("Opciones del grupo"), 15, core::FontWeight::bold, Rol::textoPrincipal), 1);
    _agregar = new QPushButton(QStringLiteral("Agregar opción"));
    _agregar->setObjectName(QStringLiteral("agregarOpcion"));
    _agregar->setIcon(core::MaterialIcon("add").icon(18, theme::color(Rol::primario)));
    _agregar->setMinimumHeight(40);
    _agregar->setCursor(Qt::PointingHandCursor);
    theme::aplicarEstilo(_agregar, theme::Estilo::botonSecundario);
    connect(_agregar, &QPushButton::clicked, this, [this] {
        // The draft must be in _estado.opciones before its row is built: agregarFila() ends by
        // painting the pill, which reads the option at the new row's index.
        _estado.opciones.push_back(OpcionDraft{});
        agregarFila(_estado.opciones.back());
        _filas.back().nombre->setFocus();
        // Updates the option count in the subtitle and hides the empty notice once there is a
        // first row.
        mostrar();
    });
    cabezaOpciones->addWidget(_agregar);
    v->addLayout(cabezaOpciones);

    _vacio = tarjetaFormulario(QStringLiteral("sinOpciones"));
    auto* vv = new QVBoxLayout(_vacio);
    vv->setContentsMargins(12, 18, 12, 18);
    auto* textoVacio = new QLabel(QStringLiteral("Agrega al menos una opción para este grupo"));
    textoVacio->setAlignment(Qt::AlignCenter);
    textoVacio->setStyleSheet(theme::hoja("color: @textoSecundario;"));
    vv->addWidget(textoVacio);
    v->addWidget(_vacio);
    _listaFilas = new QVBoxLayout;
    _listaFilas->setSpacing(8);
    v->addLayout(_listaFilas);
    v->addStretch(1);
    columna->addWidget(areaDesplazable(cuerpo, QStringLiteral("desplazableEditor")), 1);

    // The options are all in _estado already, so each row lands at the index of its draft.
    // agregarFila() grows _filas but leaves this vector alone, which keeps the loop valid.
    for (const auto& d : _estado.opciones) {
        agregarFila(d);
    }
    _repeticion->mostrar(_estado.permitirRepeticion);
    _vincular->mostrar(_estado.vincularCantidad);
    mostrar();
}

// _estado is left untouched, so edits in progress survive. The stored copy matters later, when
// guardar() passes it to construir() and takes its activo flag.
void ModificadorDetalleEditor::setGrupo(const domain::GrupoPersonalizacion& grupo) {
    _grupo = grupo;
    mostrar();
}

// Gives null outside the rows: with three rows, 0 to 2 return a field while -1 and 3 return null.
// The other three row accessors follow the same rule.
QLineEdit* ModificadorDetalleEditor::nombreOpcion(int i) const {
    return i >= 0 && i < filas() ? _filas[static_cast<std::size_t>(i)].nombre : nullptr;
}
QLineEdit* ModificadorDetalleEditor::precioOpcion(int i) const {
    return i >= 0 && i < filas() ? _filas[static_cast<std::size_t>(i)].precio : nullptr;
}
QPushButton* ModificadorDetalleEditor::pildoraOpcion(int i) const {
    return i >= 0 && i < filas() ? _filas[static_cast<std::size_t>(i)].pildora : nullptr;
}
QToolButton* ModificadorDetalleEditor::quitarOpcion(int i) const {
    return i >= 0 && i < filas() ? _filas[static_cast<std::size_t>(i)].quitar : nullptr;
}

// Turns a row's lasting key into its present position, or -1 once the row is gone. With keys 0, 1,
// 2, removing the row with key 1 leaves key 2 at index 1, so an index captured at creation would
// point at the wrong option.
int ModificadorDetalleEditor::indiceDe(int clave) const {
    for (std::size_t i = 0; i < _filas.size(); ++i) {
        if (_filas[i].clave == clave) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void ModificadorDetalleEditor::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    acomodarCabeza();
}

// Chooses between one line and two for the header by comparing the pane's width with what the
// unwrapped titles and the buttons need. It runs on each resize and at the end of mostrar(), since
// a new title or count changes that need.
void ModificadorDetalleEditor::acomodarCabeza() {
    const QMargins m = _cabeza->contentsMargins();
    const int titulos = std::max(_titulo->fontMetrics().horizontalAdvance(_titulo->text()),
                                 _subtitulo->fontMetrics().horizontalAdvance(_subtitulo->text()));
    // With the widest title at 300 px and the buttons at 260, this gives 24 + 300 + 10 + 260 + 24
    // = 618, so a pane of 617 px already stacks them.
    const int necesita = m.left() + titulos + _cabeza->spacing() + _botonesCabeza->sizeHint().width() + m.right();
    const auto direccion = width() >= necesita ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (_cabeza->direction() != direccion) {
        _cabeza->setDirection(direccion);
    }
}

// Copies _estado into the widgets that derive from it. The name, label and option fields are left
// out on purpose: rewriting their text while someone types would move the caret.
void ModificadorDetalleEditor::mostrar() {
    _titulo->setText(_esNuevo ? QStringLiteral("Nuevo grupo de modificadores")
                     : _grupo ? _grupo->nombre
                              : QStringLiteral("Detalle del grupo"));
    // For an existing group the figures come from the draft, not from the stored group, so they
    // follow unsaved edits. A maximum of 0 reads as "Sin límite".
    _subtitulo->setText(_esNuevo ? QStringLiteral("Configura las reglas y opciones reutilizables")
                                 : QStringLiteral("%1 opción(es) · Min %2 · Max %3")
                                       .arg(_estado.opciones.size())
                                       .arg(_estado.minSelecciones)
                                       .arg(_estado.maxSelecciones > 0 ? QString::number(_estado.maxSelecciones)
                                                                       : QStringLiteral("Sin límite")));
    _minimo->mostrar(_estado.minSelecciones, _estado.topeMinimo());
    _maximo->mostrar(_estado.maxSelecciones, GrupoModificadorEstado::kTope);
    _repeticion->mostrar(_estado.permitirRepeticion);
    _vincular->mostrar(_estado.vincularCantidad);
    _vacio->setVisible(_filas.empty());
    acomodarCabeza();
}

// Builds one row, fills it from the draft and wires it. The matching option must already stand in
// _estado.opciones at the index this row will take, which is the current size of _filas.
void ModificadorDetalleEditor::agregarFila(const OpcionDraft& draft) {
    // Keys only count up and are not reused after a removal, so a late callback or save answer
    // cannot hit a newer row.
    const int clave = _siguienteClave++;
    auto* w = new QWidget;
    // The key makes the object name unique, which lets pintarPildora() style this container by
    // name without its border spreading to the child widgets.
    w->setObjectName(QStringLiteral("opcion_%1").arg(clave));
    // Makes a plain QWidget draw the stylesheet's background and rounded border.
    w->setAttribute(Qt::WA_StyledBackground, true);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(10, 8, 8, 8);
    h->setSpacing(6);
    // The delete button is null here and filled in below. Fila is copied into _filas by value at
    // the end, so every pointer has to be set before that.
    Fila f{clave, w, new QPushButton, new QLineEdit, nuevoCampoPrecio(), nullptr};
    f.pildora->setObjectName(QStringLiteral("pildoraOpcion"));
    f.pildora->setCursor(Qt::PointingHandCursor);
    f.pildora->setMinimumWidth(96);
    f.nombre->setObjectName(QStringLiteral("nombreOpcion"));
    f.nombre->setPlaceholderText(QStringLiteral("Nombre de la opción"));
    f.nombre->setText(draft.nombre);
    theme::aplicarEstilo(f.nombre, theme::Estilo::campo);
    f.precio->setObjectName(QStringLiteral("precioOpcion"));
    f.precio->setPlaceholderText(QStringLiteral("0.00"));
    // The price gives way before the delete button does: beside the pinned rail the pane is narrow.
    f.precio->setMinimumWidth(72);
    f.precio->setMaximumWidth(120);
    f.precio->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    f.precio->setText(draft.precio);
    theme::aplicarEstilo(f.precio, theme::Estilo::campo);
    auto* prefijo = new QLabel(QStringLiteral("+$"));
    prefijo->setStyleSheet(theme::hoja("color: @textoSecundario; font-weight: 600;"));
    f.quitar = botonIconoCatalogo(QStringLiteral("quitarOpcion"), "delete_outline", Rol::peligro,
                                  QStringLiteral("Eliminar opción"));
    h->addWidget(f.pildora);
    h->addWidget(f.nombre, 3);
    h->addWidget(prefijo);
    h->addWidget(f.precio);
    h->addWidget(f.quitar);
    _listaFilas->addWidget(w);
    connect(f.pildora, &QPushButton::clicked, this, [this, clave] {
        const int i = indiceDe(clave);
        if (i >= 0) {
            auto& d = _estado.opciones[static_cast<std::size_t>(i)];
            d.activo = !d.activo;
            pintarPildora(static_cast<std::size_t>(i));
        }
    });
    // textEdited fires for the person's typing and not for setText(), so filling the row above
    // does not write back into the state.
    connect(f.nombre, &QLineEdit::textEdited, this, [this, clave](const QString& t) {
        if (const int i = indiceDe(clave); i >= 0) {
            _estado.opciones[static_cast<std::size_t>(i)].nombre = t;
        }
    });
    connect(f.precio, &QLineEdit::textEdited, this, [this, clave](const QString& t) {
        if (const int i = indiceDe(clave); i >= 0) {
            _estado.opciones[static_cast<std::size_t>(i)].precio = t;
        }
    });
    // Enter in the name moves on to the price. The pointer is captured by copy because f is a
    // local that ends with this method.
    connect(f.nombre, &QLineEdit::returnPressed, f.precio, [p = f.precio] { p->setFocus(); });
    connect(f.quitar, &QToolButton::clicked, this, [this, clave] {
        const int i = indiceDe(clave);
        if (i < 0) {
            return;
        }
        // The click comes from a button inside this widget, so deleting it at once would destroy
        // the sender during its own signal. It is hidden now and freed when control returns to the
        // event loop.
        _filas[static_cast<std::size_t>(i)].widget->hide();
        _filas[static_cast<std::size_t>(i)].widget->deleteLater();
        // Both vectors lose the same index together. Erasing from one alone would shift every
        // later row onto its neighbour's option.
        _filas.erase(_filas.begin() + i);
        _estado.opciones.erase(_estado.opciones.begin() + i);
        mostrar();
    });
    // The row has to be in _filas before it is painted, since pintarPildora() finds its widgets by
    // index.
    _filas.push_back(f);
    pintarPildora(_filas.size() - 1);
}

// Shows whether option i is available, in the pill's text, icon, tooltip and colours and in the
// row's border. Index i must be valid in both vectors, as nothing is checked here.
void ModificadorDetalleEditor::pintarPildora(std::size_t i) {
    const bool activo = _estado.opciones[i].activo;
    auto& f = _filas[i];
    f.pildora->setText(activo ? QStringLiteral("Activo") : QStringLiteral("Agotado"));
    f.pildora->setIcon((activo ? core::MaterialIcon("check_circle") : core::MaterialIcon("block"))
                           .icon(16, theme::color(activo ? Rol::exitoTexto : Rol::peligroTexto)));
    f.pildora->setToolTip(activo ? QStringLiteral("Disponible (clic para marcar agotado)")
                                 : QStringLiteral("Agotado (clic para activar)"));
    f.pildora->setStyleSheet(
        activo
            ? theme::hoja("QPushButton { color: @exitoTexto; background: @exitoFondo; border: 1px solid @exitoBorde; "
                          "border-radius: 12px; padding: 4px 10px; font-weight: 600; }")
            : theme::hoja("QPushButton { color: @peligroTexto; background: @peligroFondo; border: 1px solid "
                          "@peligroBorde; border-radius: 12px; padding: 4px 10px; font-weight: 600; }"));
    // The %1 becomes the row's own name, for example #opcion_2, so the rule matches that one
    // container.
    f.widget->setStyleSheet(
        (activo ? theme::hoja("#%1 { background: @superficie; border: 1px solid @borde; border-radius: 12px; }")
                : theme::hoja("#%1 { background: @superficie; border: 1px solid @peligroBorde; border-radius: 12px; }"))
            .arg(f.widget->objectName()));
}

// Switches the busy look on and off. guardar() turns it on and alGuardar() turns it off; the name,
// limits and option rows stay usable in between.
void ModificadorDetalleEditor::setGuardando(bool guardando) {
    _guardando = guardando;
    _guardar->setEnabled(!guardando);
    _guardar->setText(guardando  ? QString()
                      : _esNuevo ? QStringLiteral("Crear grupo")
                                 : QStringLiteral("Guardar cambios"));
    _guardar->setIcon(guardando ? QIcon() : core::MaterialIcon("check").icon(18, theme::color(Rol::textoInverso)));
    _rueda->setVisible(guardando);
    // The button is missing for a new group or when the caller gave no delete callback.
    if (_eliminar != nullptr) {
        _eliminar->setEnabled(!guardando);
    }
}

void ModificadorDetalleEditor::guardar() {
    if (_guardando) {
        return;
    }
    if (const auto error = _estado.errorAlConfirmar()) {
        // An empty name, or one of spaces alone, is shown at its field, which takes the focus.
        // Other errors have no single field to point at and go to a four-second snack bar.
        if (_estado.nombre.trimmed().isEmpty()) {
            _nombre->mostrarError(*error);
            _nombre->linea()->setFocus();
        } else {
            SnackBar::show(this, *error, SnackBar::Kind::error, 4000);
        }
        return;
    }
    // The stored group, if there is one, goes in along with the draft, and nuevoUuid is handed
    // over as the source of new ids.
    domain::GrupoPersonalizacion grupo = _estado.construir(_idNegocio, _grupo, nuevoUuid);
    // This editor has no control for the group's active flag, so the stored value is carried over;
    // a group without a stored version starts active.
    grupo.activo = _grupo ? _grupo->activo : true;
    // The ids this save gives, by row: a row still there afterwards keeps its id for later saves.
    std::vector<std::pair<int, QString>> ids;
    // Relies on construir() returning one option per row in row order. Ids are paired with keys
    // instead of indexes because rows can be added or removed before the answer arrives.
    for (std::size_t i = 0; i < _filas.size(); ++i) {
        ids.emplace_back(_filas[i].clave, grupo.opciones[i].id);
    }
    // Without a save callback the method leaves before the busy state begins, as no answer would
    // come to end it.
    if (!_onGuardar) {
        return;
    }
    // Set before the callback runs, so a second click finds _guardando true and returns at the
    // top.
    setGuardando(true);
    const QString nombre = grupo.nombre;
    // The answer is told in the window: the list may drop this editor meanwhile (a filter the save no longer
    // matches), and the person still has to learn what became of the save.
    QWidget* ventana = window();
    // Becomes null if the editor is destroyed while the save runs; the callback tests it before
    // touching the editor.
    const QPointer<ModificadorDetalleEditor> editor(this);
    const QString hecho = _esNuevo ? QStringLiteral("Grupo \"%1\" creado").arg(nombre)
                                   : QStringLiteral("Cambios guardados en \"%1\"").arg(nombre);
    alTerminarFuturo(ventana, _onGuardar(grupo),
                     [editor, ventana, grupo, ids, hecho](const std::optional<QString>& error) {
                         SnackBar::show(ventana, error ? QStringLiteral("Error al guardar: ") + *error : hecho,
                                        error ? SnackBar::Kind::error : SnackBar::Kind::success);
                         if (editor) {
                             editor->alGuardar(grupo, ids, error.has_value());
                         }
                     });
}

// Takes the outcome of a save back into the draft. On failure only the busy state is lifted: the
// typed values remain, and saving again is possible at once.
void ModificadorDetalleEditor::alGuardar(const domain::GrupoPersonalizacion& grupo,
                                         const std::vector<std::pair<int, QString>>& ids, bool fallo) {
    setGuardando(false);
    if (fallo) {
        return;
    }
    // If keys 0, 1, 2 were sent and row 1 was removed meanwhile, the id for key 2 goes to index 1
    // and the id for key 1 is dropped. Rows added during the save are not in the list and are not
    // touched.
    for (const auto& [clave, id] : ids) {
        if (const int i = indiceDe(clave); i >= 0) {
            _estado.opciones[static_cast<std::size_t>(i)].idOpcion = id;
        }
    }
    // A group that was already stored is not replaced here; setGrupo() does that.
    if (!_grupo) {
        // A new group saved from here is that group from now on.
        _grupo = grupo;
    }
    // Emitted last, so a listener already sees guardando() false and the ids in estado().
    emit guardado(grupo);
}

} // namespace korvel::ui
