/*
 * Builds the customer selector's controls: phone bar, address form, and the customer's card with
 * saved addresses. The controls save nothing themselves; they report clicks and edits through
 * callbacks, and the owner answers with setBuscando(), refrescar() or mostrar(). The input fields
 * belong to the selector and are only laid out here, so what was typed outlives a rebuild as long
 * as the form is handed back with soltarFormulario(). Object names and dynamic properties identify
 * the widgets and carry the chips' state.
 */
#include "app/presentation/widgets/pos/selector_cliente/controles_selector_cliente.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_styles.h"
#include "app/platform/clipboard.h"
#include "app/presentation/widgets/capitalizar_palabras.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/icon_btn.h"
#include "app/presentation/widgets/pos/selector_cliente/telefono_input_formatter.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvel::ui {

using theme::Estilo;
using theme::Rol;

namespace {

// Plain text format matters because customer names and addresses pass through here: a name such as
// "<b>Ana</b>" is shown literally instead of being read as markup. The label has no parent until a
// layout takes it.
QLabel* texto(const QString& t, double tam, core::FontWeight peso, Rol rol, const char* nombre = nullptr) {
    auto* l = new QLabel(t);
    l->setFont(core::AppFonts::font(tam, peso));
    l->setStyleSheet(QStringLiteral("color: %1;").arg(theme::css(rol)));
    l->setWordWrap(true);
    l->setTextFormat(Qt::PlainText);
    if (nombre != nullptr) {
        l->setObjectName(QString::fromLatin1(nombre));
    }
    return l;
}

QLabel* icono(const core::MaterialIcon& glifo, int tam, Rol rol) {
    auto* l = new QLabel;
    l->setPixmap(glifo.pixmap(tam, theme::color(rol)));
    return l;
}

// A field with its label above it.
QWidget* conEtiqueta(const QString& etiqueta, QWidget* campo) {
    // The layout makes the field a child of this wrapper, so hiding the wrapper hides label and
    // field together; refrescar() relies on that for the name and "Otro" rows.
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(4);
    v->addWidget(texto(etiqueta, 12, core::FontWeight::semiBold, Rol::textoPrincipal));
    v->addWidget(campo);
    return w;
}

QPushButton* boton(const QString& t, Estilo estilo, const char* nombre) {
    auto* b = new QPushButton(t);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setMinimumHeight(36);
    b->setCursor(Qt::PointingHandCursor);
    theme::aplicarEstilo(b, estilo);
    return b;
}

} // namespace

// Takes the selector's phone field into its own layout, which also makes the bar its parent
// widget. The field must not be null, and both callbacks must hold a callable because they are
// called unchecked.
ClienteSearchBar::ClienteSearchBar(QLineEdit* telefono, std::function<void(const QString&)> alCambiar,
                                   std::function<void()> alLimpiar, QWidget* parent)
    : QWidget(parent), _telefono(telefono) {
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(4);
    telefono->setPlaceholderText(QStringLiteral("10 dígitos"));
    telefono->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    telefono->setMinimumHeight(44);
    theme::aplicarEstilo(telefono, Estilo::campo);
    TelefonoInputFormatter::instalar(telefono);
    // Only typing by the user emits textEdited; setText() from code does not start a search. The
    // text is read from the field rather than from the signal's argument, so the callback gets
    // what the field holds after any formatting already applied.
    connect(telefono, &QLineEdit::textEdited, this,
            [telefono, alCambiar = std::move(alCambiar)](const QString&) { alCambiar(telefono->text()); });
    auto* fila = new QHBoxLayout;
    fila->setSpacing(6);
    fila->addWidget(telefono, 1);
    auto* limpiar = new IconBtn(core::MaterialIcon("close").icon(18, theme::color(Rol::textoSecundario)), {},
                                QStringLiteral("Borrar"), nullptr, 36);
    limpiar->setObjectName(QStringLiteral("limpiarTelefono"));
    // clear() does not emit textEdited, so alCambiar stays silent here and alLimpiar is what tells
    // the owner that the number is gone.
    connect(limpiar, &QAbstractButton::clicked, this, [telefono, alLimpiar = std::move(alLimpiar)] {
        telefono->clear();
        alLimpiar();
    });
    limpiar->setVisible(!telefono->text().isEmpty());
    // textChanged, unlike textEdited, also fires for changes made by code, so the button follows
    // the field however it is filled or emptied.
    connect(telefono, &QLineEdit::textChanged, limpiar,
            [limpiar](const QString& t) { limpiar->setVisible(!t.isEmpty()); });
    fila->addWidget(limpiar);
    v->addWidget(texto(QStringLiteral("Teléfono del cliente"), 12, core::FontWeight::semiBold, Rol::textoPrincipal));
    v->addLayout(fila);
    _indicador = new QWidget;
    _indicador->setObjectName(QStringLiteral("buscandoCliente"));
    auto* h = new QHBoxLayout(_indicador);
    h->setContentsMargins(0, 24, 0, 24);
    h->addStretch();
    h->addWidget(icono("hourglass_top", 16, Rol::primario));
    h->addWidget(texto(QStringLiteral("Buscando cliente…"), 13, core::FontWeight::medium, Rol::textoSecundario));
    h->addStretch();
    // An explicit hide keeps the indicator out of sight when the bar itself is shown; it appears
    // only through setBuscando(true).
    _indicador->hide();
    v->addWidget(_indicador);
}

void ClienteSearchBar::setBuscando(bool buscando) {
    _indicador->setVisible(buscando);
}

// Lays out the selector's fields, which must all be non-null, and keeps pointers to the parts that
// change. The map texts are empty and no chip is marked until refrescar() runs, so the owner has
// to call it before the form is useful.
ClienteNuevoForm::ClienteNuevoForm(Campos campos, std::function<void(const QString&)> alTipo,
                                   std::function<void()> alMapa, std::shared_ptr<platform::Clipboard> portapapeles,
                                   QWidget* parent)
    : QWidget(parent), _campos(campos), _alTipo(std::move(alTipo)) {
    setObjectName(QStringLiteral("ClienteNuevoForm"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(10);
    for (QLineEdit* e : {campos.nombre, campos.calle, campos.colonia, campos.linkMaps, campos.otro}) {
        e->setMinimumHeight(40);
        theme::aplicarEstilo(e, Estilo::campo);
    }
    // The link is left out on purpose of the word capitalisation: changing the case of letters in
    // a URL path can make it point elsewhere.
    for (QLineEdit* e : {campos.nombre, campos.calle, campos.colonia, campos.otro}) {
        capitalizarPalabras(e);
    }
    theme::aplicarEstilo(campos.referencias, Estilo::campo);
    campos.referencias->setFixedHeight(64);
    // Tab moves on to the next field instead of inserting a tab character, as in the single-line
    // fields.
    campos.referencias->setTabChangesFocus(true);

    _aviso = new QWidget;
    _aviso->setObjectName(QStringLiteral("avisoClienteNuevo"));
    theme::aplicarEstilo(_aviso, Estilo::avisoAdvertencia);
    _aviso->setAttribute(Qt::WA_StyledBackground, true);
    auto* a = new QHBoxLayout(_aviso);
    a->setContentsMargins(10, 8, 10, 8);
    a->addWidget(icono("person_add", 18, Rol::avisoTexto));
    a->addWidget(texto(QStringLiteral("Cliente nuevo. Captura sus datos para crear el pedido."), 12,
                       core::FontWeight::medium, Rol::avisoTexto),
                 1);
    v->addWidget(_aviso);

    _filaNombre = conEtiqueta(QStringLiteral("Nombre del cliente (opcional)"), campos.nombre);
    v->addWidget(_filaNombre);

    v->addWidget(texto(QStringLiteral("Tipo de dirección"), 12, core::FontWeight::semiBold, Rol::textoPrincipal));
    auto* chips = new QHBoxLayout;
    chips->setSpacing(8);
    const std::pair<const char*, core::MaterialIcon> tipos[] = {{"Casa", core::MaterialIcon("home")},
                                                                {"Trabajo", core::MaterialIcon("work")},
                                                                {"Otro", core::MaterialIcon("place")}};
    for (const auto& [tipo, glifo] : tipos) {
        auto* chip = boton(QString::fromUtf8(tipo), Estilo::chip, "chipTipo");
        // The kind is stored on the chip so that the click handler can report it and refrescar()
        // can compare it with the current kind.
        chip->setProperty("tipo", QString::fromUtf8(tipo));
        chip->setIcon(glifo.icon(18, theme::color(Rol::textoSecundario)));
        // A click does not mark the chip; it only reports the kind, and the mark changes when the
        // owner calls refrescar(). Clicking the chip already selected does nothing, so it gives no
        // haptic feedback and no repeated callback. Before the first refrescar() the property is
        // unset and reads as false.
        connect(chip, &QPushButton::clicked, this, [this, chip] {
            if (chip->property("seleccionado").toBool()) {
                return;
            }
            Haptics::selection();
            _alTipo(chip->property("tipo").toString());
        });
        chips->addWidget(chip, 1);
        _chips.push_back(chip);
    }
    v->addLayout(chips);
    campos.otro->setPlaceholderText(QStringLiteral("Ej. Casa de mamá, Taller, Bodega..."));
    _filaOtro = conEtiqueta(QStringLiteral("Nombre o etiqueta de la dirección"), campos.otro);
    v->addWidget(_filaOtro);

    auto* mapa = new QHBoxLayout;
    _iconoMapa = new QLabel;
    _textoMapa = texto(QString(), 12, core::FontWeight::medium, Rol::textoSecundario, "estadoMapa");
    _botonMapa = boton(QString(), Estilo::botonDiscreto, "botonMapa");
    // alMapa may be empty, in which case the button does nothing; alTipo has no such check and
    // must be callable.
    connect(_botonMapa, &QPushButton::clicked, this, [alMapa = std::move(alMapa)] {
        if (alMapa) {
            alMapa();
        }
    });
    mapa->addWidget(_iconoMapa);
    mapa->addWidget(_textoMapa, 1);
    mapa->addWidget(_botonMapa);
    v->addLayout(mapa);

    campos.calle->setPlaceholderText(QStringLiteral("Ej. Av. Reforma 123"));
    v->addWidget(conEtiqueta(QStringLiteral("Calle y número (opcional)"), campos.calle));
    v->addWidget(conEtiqueta(QStringLiteral("Colonia (opcional)"), campos.colonia));
    campos.referencias->setPlaceholderText(QStringLiteral("Casa azul, frente al parque..."));
    v->addWidget(conEtiqueta(QStringLiteral("Referencias (opcional)"), campos.referencias));
    campos.linkMaps->setPlaceholderText(QStringLiteral("https://maps.app.goo.gl/..."));
    campos.linkMaps->setInputMethodHints(Qt::ImhUrlCharactersOnly);
    // conEtiqueta() takes one widget, so the field and its paste button are first joined in a row
    // of their own.
    auto* filaLink = new QWidget;
    auto* l = new QHBoxLayout(filaLink);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(campos.linkMaps, 1);
    auto* pegar = new IconBtn(
        core::MaterialIcon("content_paste").icon(18, theme::color(Rol::primario)),
        [campo = campos.linkMaps, portapapeles] {
            // The clipboard is read at the moment of the click, and the captured shared pointer
            // keeps it alive as long as the button. A null clipboard or one with only blanks
            // leaves the field as it was; otherwise the trimmed text replaces the whole content.
            const QString t = portapapeles ? portapapeles->text().trimmed() : QString();
            if (!t.isEmpty()) {
                campo->setText(t);
            }
        },
        QStringLiteral("Pegar enlace"), nullptr, 40);
    pegar->setObjectName(QStringLiteral("pegarEnlace"));
    l->addWidget(pegar);
    v->addWidget(conEtiqueta(QStringLiteral("Enlace de Google Maps (opcional)"), filaLink));
}

// Brings the form in line with the owner's state; it changes visibility, chips and map texts but
// does not write to the input fields. Text typed under "Otro" therefore stays in its field when
// another kind hides the row.
void ClienteNuevoForm::refrescar(const QString& tipo, std::optional<double> lat, std::optional<double> lng,
                                 bool conNombre, bool conAviso) {
    _aviso->setVisible(conAviso);
    _filaNombre->setVisible(conNombre);
    for (QPushButton* chip : _chips) {
        // The comparison is exact: "Casa" marks the first chip, while "casa" or a kind without a
        // chip marks none.
        const bool sel = chip->property("tipo").toString() == tipo;
        chip->setProperty("seleccionado", sel);
        theme::aplicarEstilo(chip, sel ? Estilo::chipSeleccionado : Estilo::chip);
    }
    _filaOtro->setVisible(tipo == u"Otro");
    // A location counts only with both coordinates; a latitude alone still shows "Sin ubicación en
    // mapa".
    const bool ubicada = lat.has_value() && lng.has_value();
    _iconoMapa->setPixmap((ubicada ? core::MaterialIcon("where_to_vote") : core::MaterialIcon("location_off"))
                              .pixmap(18, theme::color(ubicada ? Rol::exito : Rol::textoPista)));
    _textoMapa->setText(ubicada ? QStringLiteral("Ubicación en mapa guardada")
                                : QStringLiteral("Sin ubicación en mapa"));
    _botonMapa->setText(lat ? QStringLiteral("Cambiar mapa") : QStringLiteral("Ubicar en mapa"));
}

ClienteDireccionesList::ClienteDireccionesList(Acciones acciones, QWidget* parent)
    : QWidget(parent), _acciones(std::move(acciones)) {
    setObjectName(QStringLiteral("ClienteDireccionesList"));
    _contenido = new QVBoxLayout(this);
    _contenido->setContentsMargins(0, 0, 0, 0);
    _contenido->setSpacing(8);
}

// Acts only while the form is a direct child of this list, so calling it with null, or again after
// the form has left, is harmless. The new parent takes over ownership, and the form stays hidden
// until someone shows it.
void ClienteDireccionesList::soltarFormulario(QWidget* formulario, QWidget* nuevoPadre) {
    if (formulario != nullptr && formulario->parent() == this) {
        _contenido->removeWidget(formulario);
        formulario->hide();
        formulario->setParent(nuevoPadre);
    }
}

// Rebuilds everything from its arguments and keeps none of them as state. The form goes back in
// only when an address is edited or entered; the list branch neither places nor hides it, so it
// must first be given back through soltarFormulario().
void ClienteDireccionesList::mostrar(const domain::Cliente& cliente,
                                     const std::optional<domain::PuntosClienteNegocio>& puntos,
                                     const std::vector<domain::DireccionCliente>& direcciones, bool formularioAbierto,
                                     const std::optional<domain::DireccionCliente>& editando, QWidget* formulario) {
    // Taking an item out of the layout leaves its widget alive, hence the separate steps for the
    // two. The old widgets are deleted later, not at once, because this rebuild may run inside a
    // click on one of them; hiding them avoids showing old and new together meanwhile. The form is
    // recognised only by the pointer passed in: with null or another pointer, a form still in the
    // layout would be deleted.
    while (QLayoutItem* item = _contenido->takeAt(0)) {
        if (QWidget* w = item->widget(); w != nullptr && w != formulario) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    auto* tarjeta = new QWidget;
    tarjeta->setObjectName(QStringLiteral("tarjetaCliente"));
    tarjeta->setAttribute(Qt::WA_StyledBackground, true);
    tarjeta->setStyleSheet(
        QStringLiteral("#tarjetaCliente { background: %1; border: 1px solid %2; border-radius: 12px; }")
            .arg(theme::css(Rol::exitoFondo), theme::css(Rol::exitoBorde)));
    auto* t = new QHBoxLayout(tarjeta);
    t->setContentsMargins(12, 10, 12, 10);
    t->addWidget(icono("person", 22, Rol::exitoProfundo), 0, Qt::AlignTop);
    auto* datos = new QVBoxLayout;
    auto* filaNombre = new QHBoxLayout;
    // A name made only of blanks counts as missing and gets the placeholder text.
    const QString nombre = cliente.nombreCompleto.trimmed();
    auto* etiquetaNombre = texto(nombre.isEmpty() ? QStringLiteral("Cliente sin nombre") : nombre, 14,
                                 core::FontWeight::bold, Rol::textoPrincipal, "nombreCliente");
    etiquetaNombre->setWordWrap(false);
    filaNombre->addWidget(etiquetaNombre, 1);
    auto* editarNombre = new IconBtn(core::MaterialIcon("edit").icon(16, theme::color(Rol::exitoProfundo)),
                                     _acciones.corregirNombre, QStringLiteral("Corregir nombre"), nullptr, 36);
    editarNombre->setObjectName(QStringLiteral("corregirNombre"));
    filaNombre->addWidget(editarNombre);
    datos->addLayout(filaNombre);
    datos->addWidget(texto(cliente.telefono, 12, core::FontWeight::regular, Rol::textoSecundario, "telefonoCliente"));
    // No points record means no row at all, whereas a balance of zero or less shows "0 puntos", so
    // a negative balance is not displayed. A balance of 120 gives "120 pts disponibles en este
    // negocio".
    if (puntos) {
        auto* fila = new QHBoxLayout;
        fila->addWidget(icono("stars", 14, Rol::avisoEstrella));
        fila->addWidget(texto(puntos->puntosSaldo <= 0
                                  ? QStringLiteral("0 puntos acumulados en este negocio")
                                  : QStringLiteral("%1 pts disponibles en este negocio").arg(puntos->puntosSaldo),
                              12, core::FontWeight::medium, Rol::exitoProfundo, "puntosCliente"),
                        1);
        datos->addLayout(fila);
    }
    t->addLayout(datos, 1);
    _contenido->addWidget(tarjeta);
    _contenido->addWidget(
        texto(QStringLiteral("Direcciones guardadas"), 13, core::FontWeight::bold, Rol::textoPrincipal));
    // Shared by the edit and new-address branches: a title row with "Cancelar", then the form.
    // Capturing by reference is fine because it is called only before mostrar() returns; the
    // button's handler outlives that and so captures just this.
    const auto cabecera = [&](const QString& titulo, bool conIcono) {
        auto* fila = new QWidget;
        auto* h = new QHBoxLayout(fila);
        h->setContentsMargins(0, 4, 0, 0);
        if (conIcono) {
            h->addWidget(icono("edit", 16, Rol::primario));
        }
        h->addWidget(texto(titulo, 13, core::FontWeight::bold, Rol::textoPrincipal, "tituloFormulario"), 1);
        auto* cancelar = boton(QStringLiteral("Cancelar"), Estilo::botonDiscreto, "cancelarDireccion");
        connect(cancelar, &QPushButton::clicked, this, [this] { _acciones.cancelar(); });
        h->addWidget(cancelar);
        _contenido->addWidget(fila);
        if (formulario != nullptr) {
            // Changing a widget's parent hides it, and soltarFormulario() hides it too, so show()
            // has to come after.
            formulario->setParent(this);
            _contenido->addWidget(formulario);
            formulario->show();
        }
    };
    // Editing wins over formularioAbierto: with both set, the title is "Editar dirección".
    if (editando) {
        cabecera(QStringLiteral("Editar dirección"), true);
    } else if (formularioAbierto) {
        cabecera(QStringLiteral("Nueva dirección"), false);
    } else {
        if (direcciones.empty()) {
            _contenido->addWidget(texto(QStringLiteral("Este cliente no tiene direcciones guardadas."), 12,
                                        core::FontWeight::regular, Rol::textoSecundario, "sinDirecciones"));
        }
        // Each lambda holds its own copy of the address, since the tile is tapped long after the
        // caller's vector may have changed or gone.
        for (const auto& d : direcciones) {
            _contenido->addWidget(new DireccionTile(
                d, [this, d] { _acciones.seleccionar(d); }, [this, d] { _acciones.editar(d); }));
        }
        auto* nueva = boton(QStringLiteral("Nueva dirección"), Estilo::botonSecundario, "nuevaDireccion");
        nueva->setIcon(core::MaterialIcon("add_location_alt").icon(18, theme::color(Rol::primario)));
        connect(nueva, &QPushButton::clicked, this, [this] { _acciones.nueva(); });
        _contenido->addWidget(nueva);
    }
}

// The whole tile is the tap target, handled in mouseReleaseEvent(), while the pencil is a button
// with its own callback. alTocar may be empty and is checked before use.
DireccionTile::DireccionTile(const domain::DireccionCliente& d, std::function<void()> alTocar,
                             std::function<void()> alEditar, QWidget* parent)
    : QWidget(parent), _alTocar(std::move(alTocar)) {
    setObjectName(QStringLiteral("DireccionTile"));
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_StyledBackground, true);
    theme::aplicarEstilo(this, Estilo::filaLista);
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(10, 8, 6, 8);
    // An icon name that the icon set does not know falls back to "place" instead of leaving the
    // badge blank.
    auto* badge = icono(core::MaterialIcon::fromName(iconoTipo(d.tipoDomicilio)).value_or(core::MaterialIcon("place")),
                        18, Rol::primario);
    badge->setFixedSize(36, 36);
    badge->setAlignment(Qt::AlignCenter);
    // A radius of 18 px on the fixed 36 px square makes the badge a circle; change both numbers
    // together.
    badge->setStyleSheet(QStringLiteral("background: %1; border-radius: 18px;").arg(theme::css(Rol::primarioFondo)));
    h->addWidget(badge, 0, Qt::AlignTop);
    auto* v = new QVBoxLayout;
    v->setSpacing(2);
    auto* titulo = new QHBoxLayout;
    auto* tipo = texto(d.tipoDomicilio, 13, core::FontWeight::bold, Rol::textoPrincipal, "tipoDireccion");
    tipo->setWordWrap(false);
    titulo->addWidget(tipo);
    if (d.esPredeterminada) {
        auto* pred =
            texto(QStringLiteral("Predeterminada"), 10, core::FontWeight::bold, Rol::exitoProfundo, "predeterminada");
        // setStyleSheet() replaces the whole sheet, so the colour set by texto() is put in front
        // again before the badge's own rules.
        pred->setStyleSheet(
            pred->styleSheet() +
            QStringLiteral(" background: %1; border-radius: 6px; padding: 1px 6px;").arg(theme::css(Rol::exitoFondo)));
        titulo->addWidget(pred);
    }
    titulo->addStretch();
    v->addLayout(titulo);
    v->addWidget(texto(textoDireccion(d), 12, core::FontWeight::regular, Rol::textoSecundario, "textoDireccion"));
    if (d.linkMaps && !d.linkMaps->trimmed().isEmpty()) {
        auto* fila = new QHBoxLayout;
        fila->addWidget(icono("link", 12, Rol::info));
        fila->addWidget(texto(QStringLiteral("Con enlace Maps"), 10, core::FontWeight::medium, Rol::info), 1);
        v->addLayout(fila);
    }
    h->addLayout(v, 1);
    auto* editar = new IconBtn(core::MaterialIcon("edit").icon(16, theme::color(Rol::textoSecundario)),
                               std::move(alEditar), QStringLiteral("Editar dirección"), nullptr, 36);
    editar->setObjectName(QStringLiteral("editarDireccion"));
    h->addWidget(editar);
    h->addWidget(icono("chevron_right", 18, Rol::textoPista));
}

// Picks the most useful text available. A summary "Av. Reforma 123" with the references "Casa
// azul" gives two lines; without a summary the references stand alone. Only when both are empty
// does it mention the map location, which needs both coordinates, or say that nothing was
// specified.
QString DireccionTile::textoDireccion(const domain::DireccionCliente& d) {
    const QString resumen = d.resumen();
    const QString refs = d.referencias.value_or(QString()).trimmed();
    if (!resumen.isEmpty()) {
        return refs.isEmpty() ? resumen : resumen + u'\n' + refs;
    }
    if (!refs.isEmpty()) {
        return refs;
    }
    return d.latitud && d.longitud ? QStringLiteral("Ubicación en mapa guardada")
                                   : QStringLiteral("Sin calle/colonia especificados");
}

// Matches parts of words regardless of case, and the first match wins: "Oficina centro" gives
// "work", "Casa y oficina" gives "home", and "Taller" falls through to "place".
QString DireccionTile::iconoTipo(const QString& tipo) {
    const QString t = tipo.toLower();
    if (t.contains(u"casa")) {
        return QStringLiteral("home");
    }
    if (t.contains(u"trabajo") || t.contains(u"oficina")) {
        return QStringLiteral("work");
    }
    return QStringLiteral("place");
}

// Selects on release rather than press, and only if the pointer is still inside, so dragging off
// the tile cancels the tap. Other buttons go to the base class.
void DireccionTile::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _alTocar) {
        _alTocar();
        // Nothing of the tile is touched after the callback, which may lead the owner to rebuild
        // the list and discard this tile.
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

} // namespace korvel::ui
