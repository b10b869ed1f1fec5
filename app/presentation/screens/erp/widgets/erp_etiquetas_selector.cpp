/*
 * Shows the tags as chips that can be filtered, switched on and off, and extended through a small
 * dialog. The selector keeps the tags on offer itself, but leaves the selection to its owner:
 * toggleTag sends a proposed list to the callback, and the chips change their look when
 * setEtiquetasSeleccionadas brings it back. Every such change, like typing in the filter, ends in
 * reconstruirChips, which makes the chips anew from the offered tags, the selection and the filter
 * text.
 */
#include "app/presentation/screens/erp/widgets/erp_etiquetas_selector.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/screens/erp/widgets/consola_kit.h"
#include "app/presentation/screens/erp/widgets/piezas_erp.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/flow_layout.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/modal_adaptable.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui::erp {

namespace {

using theme::Rol;

// Adds to the current sheet instead of replacing it, so it can follow aplicarHojaConsola. The
// chips are matched by dynamic properties, which must therefore be set with these exact names.
void aplicarHojaEtiquetas(QWidget* raiz) {
    raiz->setStyleSheet(raiz->styleSheet() +
                        theme::hoja("QPushButton[chipEtiqueta=\"true\"] { background: @fondoCajon; color: @textoTenue; "
                                    "border: 1px solid @textoInverso(30); border-radius: 14px; padding: 6px 14px; }"
                                    "QPushButton[chipEtiqueta=\"true\"][seleccionado=\"true\"] { background: "
                                    "@primarioClaro(64); color: @textoInverso; border: 1px solid @primarioClaro; }"
                                    "QPushButton#anadirEtiqueta { background: transparent; color: @primarioTenue; "
                                    "border: 1px solid @primarioClaro; border-radius: 14px; padding: 6px 12px; }"
                                    "QPushButton[secundario=\"true\"] { background: transparent; color: @textoTenue; "
                                    "border: none; padding: 10px 16px; }"));
}

// The dialog's content: one field and "Cancelar" / "Agregar"; hands back the trimmed text.
class DialogoNuevaEtiqueta : public QWidget {
public:
    DialogoNuevaEtiqueta() {
        setObjectName(QStringLiteral("DialogoNuevaEtiqueta"));
        aplicarHojaConsola(this);
        aplicarHojaEtiquetas(this);
        auto* v = new QVBoxLayout(this);
        v->setContentsMargins(22, 20, 22, 18);
        v->setSpacing(14);
        auto* t = tituloConsola(QStringLiteral("Nueva Etiqueta"), 17);
        t->setObjectName(QStringLiteral("tituloModal"));
        v->addWidget(t);
        _campo = new QLineEdit;
        _campo->setObjectName(QStringLiteral("campoNuevaEtiqueta"));
        _campo->setPlaceholderText(QStringLiteral("Ej. Personal, Limpieza, Mantenimiento..."));
        v->addWidget(_campo);
        auto* botones = new QHBoxLayout;
        botones->addStretch(1);
        auto* cancelar = new QPushButton(QStringLiteral("Cancelar"));
        cancelar->setObjectName(QStringLiteral("cancelarEtiqueta"));
        cancelar->setProperty("secundario", true);
        cancelar->setCursor(Qt::PointingHandCursor);
        botones->addWidget(cancelar);
        auto* agregar = new QPushButton(QStringLiteral("Agregar"));
        agregar->setObjectName(QStringLiteral("agregarEtiqueta"));
        agregar->setProperty("consola", QStringLiteral("principal"));
        agregar->setFont(core::AppFonts::font(14, core::FontWeight::bold));
        agregar->setMinimumWidth(120);
        agregar->setCursor(Qt::PointingHandCursor);
        botones->addWidget(agregar);
        v->addLayout(botones);
        // The empty braces make an invalid QVariant, which is how the selector tells a cancel from
        // a text.
        connect(cancelar, &QPushButton::clicked, this, [this] { terminar({}); });
        connect(agregar, &QPushButton::clicked, this, &DialogoNuevaEtiqueta::agregar);
        connect(_campo, &QLineEdit::returnPressed, this, &DialogoNuevaEtiqueta::agregar);
    }
    QLineEdit* campo() const { return _campo; }

private:
    // Shared by the button and the Enter key. A blank field, such as one holding just spaces,
    // leaves the dialog open.
    void agregar() {
        const QString texto = _campo->text().trimmed();
        if (!texto.isEmpty()) {
            terminar(texto);
        }
    }
    void terminar(const QVariant& resultado) {
        if (auto* hoja = BottomSheet::of(this)) {
            hoja->finish(resultado);
        }
    }
    QLineEdit* _campo;
};

} // namespace

// Ignores case and the spaces around the filter, but not accents: " nóm " finds "Nómina" and "nom"
// does not. A blank filter accepts every tag.
bool etiquetaCoincide(const QString& etiqueta, const QString& filtro) {
    const QString f = filtro.trimmed().toLower();
    return f.isEmpty() || etiqueta.toLower().contains(f);
}

QStringList ErpEtiquetasSelector::sugerenciasTransaccion() {
    return {QStringLiteral("Personal"), QStringLiteral("Mantenimiento"), QStringLiteral("Proveedores"),
            QStringLiteral("Nómina"), QStringLiteral("Servicios")};
}

ErpEtiquetasSelector::ErpEtiquetasSelector(const QStringList& etiquetasSeleccionadas,
                                           std::function<void(const QStringList&)> onChanged,
                                           const QStringList& sugerencias, QWidget* parent)
    : QWidget(parent), _seleccionadas(etiquetasSeleccionadas), _onChanged(std::move(onChanged)) {
    setObjectName(QStringLiteral("ErpEtiquetasSelector"));
    // Suggestions go first, then the selected tags not among them: Personal, Servicios with
    // Servicios, Viaje selected gives Personal, Servicios, Viaje. The comparison is exact, so tags
    // differing in case are kept as two.
    for (const QStringList* fuente : {&sugerencias, &etiquetasSeleccionadas}) {
        for (const QString& etiqueta : *fuente) {
            if (!_availableTags.contains(etiqueta)) {
                _availableTags << etiqueta;
            }
        }
    }
    aplicarHojaConsola(this);
    aplicarHojaEtiquetas(this);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(10);
    auto* cabecera = new QHBoxLayout;
    auto* titulo = new QLabel(QStringLiteral("Etiquetas"));
    titulo->setFont(core::AppFonts::font(14, core::FontWeight::bold));
    cabecera->addWidget(titulo, 1);
    _buscar = botonIconoConsola("search", QStringLiteral("buscarEtiqueta"), QStringLiteral("Buscar etiqueta"), 34);
    connect(_buscar, &QToolButton::clicked, this, &ErpEtiquetasSelector::alternarBusqueda);
    cabecera->addWidget(_buscar);
    v->addLayout(cabecera);

    _filtro = new QLineEdit;
    _filtro->setObjectName(QStringLiteral("filtroEtiquetas"));
    _filtro->setPlaceholderText(QStringLiteral("Filtrar etiquetas..."));
    _filtro->addAction(core::MaterialIcon("search").icon(18, theme::color(Rol::textoTenue)),
                       QLineEdit::LeadingPosition);
    _filtro->setVisible(false);
    // Connected while _chips does not exist yet, which holds because nothing changes the text
    // during construction.
    connect(_filtro, &QLineEdit::textChanged, this, &ErpEtiquetasSelector::reconstruirChips);
    v->addWidget(_filtro);

    _chips = new QWidget;
    _chips->setObjectName(QStringLiteral("chipsEtiquetas"));
    // The layout installs itself on _chips, and reconstruirChips gets it back from there, so no
    // member is needed for it.
    new FlowLayout(_chips, 8, 8);
    v->addWidget(_chips);
    reconstruirChips();
}

void ErpEtiquetasSelector::setEtiquetasSeleccionadas(const QStringList& etiquetas) {
    if (etiquetas == _seleccionadas) {
        return;
    }
    _seleccionadas = etiquetas;
    reconstruirChips();
}

// Works on a copy and leaves _seleccionadas alone: with A, B selected, toggling A proposes B, and
// toggling C proposes A, B, C. If the owner does not hand the list back, the chips stay as they
// are.
void ErpEtiquetasSelector::toggleTag(const QString& etiqueta) {
    Haptics::selection();
    QStringList copia = _seleccionadas;
    if (const qsizetype i = copia.indexOf(etiqueta); i >= 0) {
        copia.removeAt(i);
    } else {
        copia << etiqueta;
    }
    if (_onChanged) {
        _onChanged(copia);
    }
}

void ErpEtiquetasSelector::abrirDialogoNuevaEtiqueta() {
    auto* dialogo = new DialogoNuevaEtiqueta;
    QPointer<ErpEtiquetasSelector> yo(this);
    // The answer may arrive after the selector is gone, hence the QPointer in place of a plain
    // this.
    abrirModalAdaptableOscuro(this, dialogo, 400, [yo](const QVariant& resultado) {
        if (yo.isNull() || !resultado.isValid()) {
            return;
        }
        const QString etiqueta = resultado.toString();
        // The tag joins the offered ones before it is toggled, so its chip can be drawn as
        // selected as soon as the owner returns the new list.
        if (!yo->_availableTags.contains(etiqueta)) {
            yo->_availableTags << etiqueta;
            yo->reconstruirChips();
        }
        yo->toggleTag(etiqueta);
    });
    // The focus is given once the dialog has been placed in its modal. This line still uses
    // dialogo, so the opening call must return before the dialog is destroyed.
    dialogo->campo()->setFocus();
}

void ErpEtiquetasSelector::alternarBusqueda() {
    _busquedaAbierta = !_busquedaAbierta;
    _buscar->setIcon((_busquedaAbierta ? core::MaterialIcon("close") : core::MaterialIcon("search"))
                         .icon(22, theme::color(Rol::textoInverso)));
    _filtro->setVisible(_busquedaAbierta);
    if (_busquedaAbierta) {
        _filtro->setFocus();
    } else {
        // Clearing emits textChanged when there was text, which rebuilds the chips without a
        // filter; otherwise a closed search would go on hiding tags.
        _filtro->clear();
    }
}

void ErpEtiquetasSelector::reconstruirChips() {
    QLayout* flujo = _chips->layout();
    // A chip's click can lead back here through the owner while that chip is still emitting, so
    // the clearing has to put off its destruction.
    vaciarDiferido(flujo);
    const QString filtro = _filtro->text();
    for (const QString& etiqueta : _availableTags) {
        if (!etiquetaCoincide(etiqueta, filtro)) {
            continue;
        }
        const bool elegida = _seleccionadas.contains(etiqueta);
        auto* chip = new QPushButton(etiqueta);
        chip->setObjectName(QStringLiteral("chipEtiqueta"));
        chip->setProperty("chipEtiqueta", true);
        // Set before the chip is first shown, because a style sheet does not follow later changes
        // of a property by itself. Making new chips avoids having to restyle the old ones.
        chip->setProperty("seleccionado", elegida);
        chip->setFont(core::AppFonts::font(13, elegida ? core::FontWeight::bold : core::FontWeight::medium));
        chip->setCursor(Qt::PointingHandCursor);
        // The tag is captured by value, since the chip can be clicked long after this loop has
        // ended.
        connect(chip, &QPushButton::clicked, this, [this, etiqueta] { toggleTag(etiqueta); });
        flujo->addWidget(chip);
        chip->show();
    }
    // Added after the loop and outside the filter, so a new tag can be created even when no chip
    // matches.
    auto* anadir = new QPushButton(QStringLiteral("Añadir etiqueta"));
    anadir->setObjectName(QStringLiteral("anadirEtiqueta"));
    anadir->setIcon(core::MaterialIcon("add").icon(16, theme::color(Rol::primarioTenue)));
    anadir->setFont(core::AppFonts::font(13, core::FontWeight::semiBold));
    anadir->setCursor(Qt::PointingHandCursor);
    connect(anadir, &QPushButton::clicked, this, &ErpEtiquetasSelector::abrirDialogoNuevaEtiqueta);
    flujo->addWidget(anadir);
    anadir->show();
    // A different number of chips can need more or fewer rows, so the surrounding layout is told
    // to ask for the size again.
    _chips->updateGeometry();
}

} // namespace korvel::ui::erp
