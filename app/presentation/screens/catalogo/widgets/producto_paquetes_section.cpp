/*
 * Shows the product's quantity packages as editable rows and checks them. The draft values live in
 * the form provider: an edit goes to it by row index, and actualizar copies the state back to the
 * fields. When the ids of the packages or price rows differ from those of the last build,
 * actualizar first calls reconstruir, which is what keeps row i the widget of draft i.
 * mostrarVariantes opens a row's panel of prices per price row and fills it on first use. Since
 * nothing here redraws after a click or an edit, actualizar has to run after the drafts change.
 */
#include "app/presentation/screens/catalogo/widgets/producto_paquetes_section.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/presentation/screens/catalogo/widgets/boton_icono_catalogo.h"
#include "app/presentation/screens/catalogo/widgets/campo_formulario.h"
#include "app/presentation/screens/catalogo/widgets/section_label.h"
#include "app/presentation/widgets/kit_formulario.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui {

using theme::Rol;

namespace paquetes_section {

// Gives no messages for a product that is not physical or not sold by the piece, so packages still
// in the drafts raise none while they do not apply. It reads nothing but the state it receives,
// which lets the constructor register it without tying it to the widget. The package price is not
// checked, as it may stay blank.
ProductoFormProvider::Errores validar(const ProductoFormEstado& estado) {
    ProductoFormProvider::Errores errores;
    if (estado.tipoProducto != QStringLiteral("fisico") || estado.unidadMedida != QStringLiteral("pza")) {
        return errores;
    }
    for (const auto& p : estado.paquetesDrafts()) {
        // A name made of spaces counts as blank. Both checks run for each package, so one row can
        // carry two messages, each under a key made from the package's id and not from its
        // position.
        if (p.nombre.trimmed().isEmpty()) {
            errores.insert(ProductoFormProvider::claveNombrePaquete(p.id), QStringLiteral("Requerido"));
        }
        // toInt clears ok for text that is not a whole number or does not fit an int, so "2.5" and
        // "doce" end in ">0". "0" and "-3" do parse, but fall below 1 and end there too. " 6 " is
        // trimmed and passes.
        const QString piezas = p.cantidad.trimmed();
        bool ok = false;
        const int n = piezas.toInt(&ok);
        // Blank has to be tested first: toInt fails on it as well, and the row would show ">0" in
        // place of "Req.".
        if (piezas.isEmpty()) {
            errores.insert(ProductoFormProvider::claveCantidadPaquete(p.id), QStringLiteral("Req."));
        } else if (!ok || n < 1) {
            errores.insert(ProductoFormProvider::claveCantidadPaquete(p.id), QStringLiteral(">0"));
        }
    }
    return errores;
}

} // namespace paquetes_section

namespace {

// One quick package: the chip's caption, then the name and the piece count that a click hands to
// the provider.
struct Preset {
    QString etiqueta;
    QString nombre;
    int piezas;
};

// The list is built on the first call and kept until the program ends, so the returned reference
// stays valid. The count inside each caption is plain text; changing a preset's pieces means
// editing both the caption and the number.
const std::vector<Preset>& presetsPaquete() {
    static const std::vector<Preset> kPresets = {
        {QStringLiteral("+ Media orden (3)"), QStringLiteral("Media orden"), 3},
        {QStringLiteral("+ Orden completa (5)"), QStringLiteral("Orden completa"), 5},
        {QStringLiteral("+ Docena (12)"), QStringLiteral("Docena"), 12},
    };
    return kPresets;
}

QLabel* captionColumna(const QString& texto) {
    auto* l = new QLabel(texto);
    l->setFont(core::AppFonts::font(11, core::FontWeight::bold));
    l->setStyleSheet(theme::hoja("color: @textoSecundario;"));
    return l;
}

// Width of a row's remove button, used again for the right margin of the column captions.
constexpr int kAnchoEliminar = 40;

} // namespace

// Creates the parts that stay for the section's whole life. Package rows go into _listaFilas, a
// layout of its own between the column captions and the empty box, so rebuilding them leaves
// everything else in place.
ProductoPaquetesSection::ProductoPaquetesSection(ProductoFormProvider* form, QWidget* parent)
    : QWidget(parent), _form(form) {
    setObjectName(QStringLiteral("ProductoPaquetesSection"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(8);
    _caption = new SectionLabel(QStringLiteral("PAQUETES"));
    v->addWidget(_caption);
    v->addWidget(
        etiquetaFormulario(QStringLiteral("Crea paquetes de este producto a precio especial (ej. Media orden 3 "
                                          "pzas, Orden completa 5 pzas)."),
                           12, core::FontWeight::regular, Rol::textoSecundario));

    _encabezados = new QWidget;
    auto* h = new QHBoxLayout(_encabezados);
    // The right margin repeats what a row has after its price field: 8 of spacing, the button's 40
    // and the row's own margin of 12, 60 in all. Together with the stretches 5, 3 and 4, also used
    // by the rows, this puts each caption over its column. A change on one side needs the same
    // change on the other.
    h->setContentsMargins(12, 0, 12 + kAnchoEliminar + 8, 0);
    h->setSpacing(8);
    h->addWidget(captionColumna(QStringLiteral("NOMBRE")), 5);
    h->addWidget(captionColumna(QStringLiteral("PIEZAS")), 3);
    h->addWidget(captionColumna(QStringLiteral("PRECIO PAQ.")), 4);
    v->addWidget(_encabezados);
    _listaFilas = new QVBoxLayout;
    _listaFilas->setSpacing(8);
    v->addLayout(_listaFilas);

    _vacio = new QWidget;
    _vacio->setObjectName(QStringLiteral("sinPaquetes"));
    _vacio->setAttribute(Qt::WA_StyledBackground, true);
    _vacio->setStyleSheet(theme::hoja("#sinPaquetes { background: @superficieTenue; border-radius: 12px; }"));
    auto* vv = new QVBoxLayout(_vacio);
    vv->setContentsMargins(12, 14, 12, 14);
    vv->setSpacing(10);
    auto* texto = new QLabel(QStringLiteral("Sin paquetes configurados. Se venderá por pieza."));
    texto->setAlignment(Qt::AlignCenter);
    texto->setWordWrap(true);
    texto->setStyleSheet(theme::hoja("color: @textoSecundario;"));
    vv->addWidget(texto);
    auto* chips = new QHBoxLayout;
    chips->setSpacing(8);
    chips->addStretch(1);
    for (const auto& p : presetsPaquete()) {
        auto* chip = new QPushButton(p.etiqueta);
        chip->setObjectName(QStringLiteral("presetPaquete"));
        chip->setCursor(Qt::PointingHandCursor);
        chip->setMinimumHeight(32);
        chip->setStyleSheet(theme::hoja("QPushButton { background: @superficie; color: @textoPrincipal; border: 1px "
                                        "solid @borde; border-radius: 16px; padding: 4px 12px; font-size: 12px; }"
                                        " QPushButton:hover { border-color: @primarioBorde; }"));
        // The lambda owns a copy of the preset. A click on the first chip asks for
        // agregarPaquete(3, "Media orden"); the row itself appears when actualizar next finds the
        // new draft.
        connect(chip, &QPushButton::clicked, this, [this, p] { _form->agregarPaquete(p.piezas, p.nombre); });
        chips->addWidget(chip);
        _presets.push_back(chip);
    }
    chips->addStretch(1);
    vv->addLayout(chips);
    v->addWidget(_vacio);

    _agregar = new QPushButton(QStringLiteral("Agregar otro paquete o botón rápido"));
    _agregar->setObjectName(QStringLiteral("agregarPaquete"));
    _agregar->setIcon(core::MaterialIcon("add").icon(18, theme::color(Rol::primario)));
    _agregar->setCursor(Qt::PointingHandCursor);
    _agregar->setMinimumHeight(44);
    _agregar->setStyleSheet(theme::hoja("QPushButton { background: @superficie; color: @primario; border: 1px solid "
                                        "@primario; border-radius: 10px; font-weight: 600; }"
                                        " QPushButton:hover { background: @primarioFondo; }"));
    connect(_agregar, &QPushButton::clicked, this, [this] { _form->agregarPaquete(); });
    v->addWidget(_agregar);
    v->addStretch(1);

    _form->registrarValidador(paquetes_section::validar);
    // Comes last because it sets the visibility of widgets made above, which must already have
    // this section as parent: a widget shown without a parent opens as a window.
    actualizar();
}

// isVisibleTo tells whether the box would show if this section did, so the answer does not change
// while the section itself is hidden.
std::vector<QPushButton*> ProductoPaquetesSection::presets() const {
    return _vacio->isVisibleTo(this) ? _presets : std::vector<QPushButton*>{};
}

// This accessor and the next three return null for a row out of range, so -1 or filas() may be
// passed. The pointers are good until the next rebuild, which replaces the rows.
CampoFormulario* ProductoPaquetesSection::campoNombre(int i) const {
    return i >= 0 && i < filas() ? _filas[static_cast<std::size_t>(i)].nombre : nullptr;
}
CampoFormulario* ProductoPaquetesSection::campoPiezas(int i) const {
    return i >= 0 && i < filas() ? _filas[static_cast<std::size_t>(i)].piezas : nullptr;
}
CampoFormulario* ProductoPaquetesSection::campoPrecio(int i) const {
    return i >= 0 && i < filas() ? _filas[static_cast<std::size_t>(i)].precio : nullptr;
}
QPushButton* ProductoPaquetesSection::eliminar(int i) const {
    return i >= 0 && i < filas() ? _filas[static_cast<std::size_t>(i)].eliminar : nullptr;
}
// The number of price rows is read at the time of the call, so once the drafts are down to one
// price row the link is no longer reported, even if actualizar has yet to rebuild the row.
QPushButton* ProductoPaquetesSection::enlaceVariantes(int i) const {
    if (i < 0 || i >= filas()) {
        return nullptr;
    }
    QPushButton* e = _filas[static_cast<std::size_t>(i)].enlace;
    return e != nullptr && _form->estado().varianteDrafts().size() > 1 ? e : nullptr;
}
// Closing a panel keeps its fields, so the open flag is tested first and a closed panel gives null
// although the fields exist. An id without a field gives null too.
CampoFormulario* ProductoPaquetesSection::campoPrecioVariante(int i, const QString& idFila) const {
    if (i < 0 || i >= filas() || !_filas[static_cast<std::size_t>(i)].abierta) {
        return nullptr;
    }
    for (const auto& [id, campo] : _filas[static_cast<std::size_t>(i)].porVariante) {
        if (id == idFila) {
            return campo;
        }
    }
    return nullptr;
}

// Brings the section in line with the provider's state. New widgets would cost the user the cursor
// and any open panel, so rows are rebuilt for a change in the ids or their order. Typing changes
// neither and leads just to new texts and messages.
void ProductoPaquetesSection::actualizar() {
    const auto& e = _form->estado();
    // The ids in order, with "#" between the two lists: packages a and b with price row v give
    // "a|b|#v|". Without the mark, packages a and b alone would read the same as package a with
    // price row b. Two empty lists still give "#", which differs from a new section's _firma, so
    // the first call builds.
    QString firma;
    for (const auto& p : e.paquetesDrafts()) {
        firma += p.id + QLatin1Char('|');
    }
    firma += QLatin1Char('#');
    for (const auto& f : e.varianteDrafts()) {
        firma += f.id + QLatin1Char('|');
    }
    if (firma != _firma) {
        _firma = firma;
        reconstruir();
    }
    const auto& paquetes = e.paquetesDrafts();
    for (std::size_t i = 0; i < _filas.size() && i < paquetes.size(); ++i) {
        auto& f = _filas[i];
        const auto& p = paquetes[i];
        f.nombre->mostrarTexto(p.nombre);
        f.nombre->mostrarError(_form->errorDe(ProductoFormProvider::claveNombrePaquete(p.id)));
        f.piezas->mostrarTexto(p.cantidad);
        f.piezas->mostrarError(_form->errorDe(ProductoFormProvider::claveCantidadPaquete(p.id)));
        f.precio->mostrarTexto(p.precio);
        const auto& filasPrecio = e.varianteDrafts();
        // porVariante has no entries until the panel is first opened, so rows never expanded skip
        // this loop. Entry j belongs to price row j because a change in those ids or their order
        // rebuilds the rows.
        for (std::size_t j = 0; j < f.porVariante.size() && j < filasPrecio.size(); ++j) {
            // The price row's caption follows its name as typed.
            if (auto* caption =
                    f.porVariante[j].second->parentWidget()->findChild<QLabel*>(QStringLiteral("nombreVar"))) {
                // The search starts at the line widget that holds both this field and its caption,
                // so it finds the caption of this price row and not that of another.
                const QString nombre = filasPrecio[j].nombre.trimmed();
                caption->setText(nombre.isEmpty() ? QStringLiteral("Especialidad") : nombre);
            }
        }
    }
    // One flag switches between two looks: count, column captions and add button with packages,
    // the box of presets without. The first package therefore starts from a preset chip here, and
    // later ones from the button.
    const bool hay = e.tienePaquetes();
    _caption->setTrailing(hay ? QStringLiteral("%1 paquetes").arg(paquetes.size()) : QString());
    _encabezados->setVisible(hay);
    _agregar->setVisible(hay);
    _vacio->setVisible(!hay);
}

// Replaces all rows with one per package draft. Open panels come back closed, since abierta starts
// false, and the main fields stay blank until actualizar, the caller, fills them.
void ProductoPaquetesSection::reconstruir() {
    // deleteLater keeps an old row alive until control returns to the event loop. A rebuild set
    // off by a click on the row's own button thus does not destroy that button while its signal is
    // still being handled. hide takes the row off the screen meanwhile.
    for (auto& f : _filas) {
        f.widget->hide();
        f.widget->deleteLater();
    }
    _filas.clear();
    const auto& paquetes = _form->estado().paquetesDrafts();
    const bool conVariantes = _form->estado().varianteDrafts().size() > 1;
    for (std::size_t i = 0; i < paquetes.size(); ++i) {
        const int indice = static_cast<int>(i);
        // The braces set the pointers to null. Rows built without the link depend on it, as
        // mostrarVariantes and enlaceVariantes recognise them by a null enlace.
        Fila f{};
        f.id = paquetes[i].id;
        f.widget = new QWidget;
        f.widget->setObjectName(QStringLiteral("paquete_%1").arg(i));
        f.widget->setAttribute(Qt::WA_StyledBackground, true);
        // The selector names this row's widget, such as #paquete_2 for the third row, so the
        // background is not inherited by the fields inside.
        f.widget->setStyleSheet(
            theme::hoja("#paquete_%1 { background: @superficieTenue; border-radius: 12px; }").arg(i));
        auto* v = new QVBoxLayout(f.widget);
        v->setContentsMargins(12, 10, 12, 10);
        v->setSpacing(6);
        auto* h = new QHBoxLayout;
        h->setSpacing(8);
        f.nombre = new CampoFormulario(QStringLiteral("nombrePaquete"), {}, QStringLiteral("Ej. Media orden"));
        f.piezas = new CampoFormulario(QStringLiteral("piezasPaquete"), {}, QStringLiteral("Pzas"),
                                       CampoFormulario::Entrada::entero);
        f.precio = new CampoFormulario(QStringLiteral("precioPaquete"), {}, QStringLiteral("Opcional"),
                                       CampoFormulario::Entrada::precio, QStringLiteral("$ "));
        h->addWidget(f.nombre, 5, Qt::AlignTop);
        h->addWidget(f.piezas, 3, Qt::AlignTop);
        h->addWidget(f.precio, 4, Qt::AlignTop);
        auto* quitar = new QPushButton;
        quitar->setObjectName(QStringLiteral("eliminarPaquete"));
        quitar->setToolTip(QStringLiteral("Eliminar paquete"));
        quitar->setFixedSize(kAnchoEliminar, 44);
        quitar->setCursor(Qt::PointingHandCursor);
        quitar->setIcon(core::MaterialIcon("delete_outline").icon(20, theme::color(Rol::peligro)));
        quitar->setStyleSheet(theme::hoja("QPushButton { background: transparent; border: none; border-radius: 10px; }"
                                          " QPushButton:hover { background: @peligroFondo; }"));
        f.eliminar = quitar;
        h->addWidget(quitar, 0, Qt::AlignTop);
        v->addLayout(h);
        // The callbacks keep the position, not the id. If package 0 of 3 is removed, the ids no
        // longer match the signature and the next actualizar makes new rows numbered 0 and 1.
        f.nombre->alEditar([this, indice](const QString& t) {
            _form->setTextoPaquete(indice, ProductoFormProvider::CampoPaquete::nombre, t);
        });
        f.piezas->alEditar([this, indice](const QString& t) {
            _form->setTextoPaquete(indice, ProductoFormProvider::CampoPaquete::cantidad, t);
        });
        f.precio->alEditar([this, indice](const QString& t) {
            _form->setTextoPaquete(indice, ProductoFormProvider::CampoPaquete::precio, t);
        });
        // Enter moves from name to pieces to price. The target line is also the connection's
        // context, so the connection ends when that line is destroyed and the captured pointer is
        // not used afterwards.
        connect(f.nombre->linea(), &QLineEdit::returnPressed, f.piezas->linea(),
                [l = f.piezas->linea()] { l->setFocus(); });
        connect(f.piezas->linea(), &QLineEdit::returnPressed, f.precio->linea(),
                [l = f.precio->linea()] { l->setFocus(); });
        connect(quitar, &QPushButton::clicked, this, [this, indice] { _form->eliminarPaquete(indice); });
        if (conVariantes) {
            f.enlace = new QPushButton;
            f.enlace->setObjectName(QStringLiteral("enlacePreciosVariante"));
            f.enlace->setCursor(Qt::PointingHandCursor);
            f.enlace->setStyleSheet(theme::hoja("QPushButton { background: transparent; border: none; color: "
                                                "@primario; font-size: 12px; font-weight: 600; text-align: left; }"));
            v->addWidget(f.enlace, 0, Qt::AlignLeft);
            f.caja = new QWidget;
            f.caja->setObjectName(QStringLiteral("preciosVariante"));
            f.caja->setAttribute(Qt::WA_StyledBackground, true);
            f.caja->setStyleSheet(theme::hoja("#preciosVariante { background: @superficie; border: 1px solid @borde; "
                                              "border-radius: 10px; }"));
            new QVBoxLayout(f.caja);
            f.caja->hide();
            v->addWidget(f.caja);
            // Captures the index and not f, which is a local about to be moved into _filas; the
            // vector can also move its rows again as it grows.
            connect(f.enlace, &QPushButton::clicked, this, [this, i] {
                _filas[i].abierta = !_filas[i].abierta;
                mostrarVariantes(i);
            });
        }
        // The order matters: the layout gives the row its parent, and the row must be in _filas
        // before mostrarVariantes looks it up by index.
        _listaFilas->addWidget(f.widget);
        _filas.push_back(std::move(f));
        mostrarVariantes(i);
    }
}

// Applies a row's open flag to its link and panel. It runs once when the row is built, closed, to
// give the link its first text and icon, and again on each click of the link.
void ProductoPaquetesSection::mostrarVariantes(std::size_t i) {
    Fila& f = _filas[i];
    if (f.enlace == nullptr) {
        return;
    }
    f.enlace->setText(f.abierta ? QStringLiteral("Ocultar precios por especialidad")
                                : QStringLiteral("Configurar precios por especialidad (opcional)"));
    f.enlace->setIcon((f.abierta ? core::MaterialIcon("expand_less") : core::MaterialIcon("expand_more"))
                          .icon(16, theme::color(Rol::primario)));
    f.caja->setVisible(f.abierta);
    if (!f.abierta || !f.porVariante.empty()) {
        return;
    }
    // Created the first time they are shown; they stay with the row.
    const auto& filasPrecio = _form->estado().varianteDrafts();
    const auto& paquete = _form->estado().paquetesDrafts()[i];
    // The cast relies on reconstruir having given the panel a QVBoxLayout; a different layout
    // there needs a change here.
    auto* caja = static_cast<QVBoxLayout*>(f.caja->layout());
    caja->setContentsMargins(10, 8, 10, 8);
    caja->setSpacing(6);
    const int indice = static_cast<int>(i);
    for (const auto& fila : filasPrecio) {
        auto* linea = new QWidget;
        auto* h = new QHBoxLayout(linea);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(8);
        const QString nombre = fila.nombre.trimmed();
        auto* caption = new QLabel(nombre.isEmpty() ? QStringLiteral("Especialidad") : nombre);
        caption->setObjectName(QStringLiteral("nombreVar"));
        caption->setStyleSheet(theme::hoja("color: @textoPrincipal;"));
        h->addWidget(caption, 5);
        auto* campo = new CampoFormulario(QStringLiteral("precioVariante"), {}, QStringLiteral("Heredar"),
                                          CampoFormulario::Entrada::precio, QStringLiteral("$ "));
        // For a price row without a price of its own, value() returns an empty text and the
        // placeholder "Heredar" shows. The text is set before alEditar attaches the callback, so
        // filling the field is not reported as an edit.
        campo->linea()->setText(paquete.preciosPorVariante.value(fila.id));
        const QString idFila = fila.id;
        campo->alEditar(
            [this, indice, idFila](const QString& t) { _form->setPrecioPaqueteVariante(indice, idFila, t); });
        h->addWidget(campo, 4);
        caja->addWidget(linea);
        // Storing the field makes the next opening reuse it, and the id beside it is what
        // campoPrecioVariante searches by.
        f.porVariante.emplace_back(fila.id, campo);
    }
}

} // namespace korvel::ui
