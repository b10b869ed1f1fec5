/*
 * Builds the rail's bottom sheet for the branch and this device: a searchable branch list or the
 * assigned branch, the station pin, and entries for registering, changing role, handing over the
 * shift and signing out. The sheet changes no branch, role or session itself; it calls the
 * callbacks in OpcionesSucursal, while station pins go straight to the printers provider. Nearly
 * every entry follows one path: haptic feedback, closing the sheet through cerrarY, then the
 * callback. Signing out puts a confirmation dialog in between. The branch list and the station
 * section rebuild their contents whenever their input changes.
 */
#include "app/presentation/tablet/widgets/rail/opciones_sucursal_rail.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/providers/printers_provider.h"
#include "app/presentation/tablet/tablet_layout_rules.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/haptics.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui {

using domain::UserRole;

namespace {

// The three station accents tell the kinds apart: till, kitchen and self-service kiosk. The header
// and the chips of the station section use the same ones.
const QColor kCaja = theme::color(theme::Rol::primarioClaro);
const QColor kCocina = theme::color(theme::Rol::naranja);
const QColor kKiosco = theme::color(theme::Rol::violetaClaro);

// The sheet lies on the drawer's dark ground: light text, a darker panel for hover, rules and chips.
const QColor& kTextoClaro = theme::color(theme::Rol::superficieApagada);
// The muted tone also colours the icons of inactive branches, besides subtitles and hints.
const QColor& kTextoTenue = theme::color(theme::Rol::textoPista);

// A tappable row of the sheet: icon, title, optional subtitle.
class EntradaSheet : public QWidget {
public:
    EntradaSheet(const QString& name, const core::MaterialIcon& icon, const QString& title, const QString& subtitle,
                 const QColor& color, std::function<void()> onTap)
        : _onTap(std::move(onTap)) {
        setObjectName(name);
        // The member is tested and not the parameter, which was moved from in the initialiser list
        // and can no longer be relied on. A row without a callback keeps the plain arrow and so
        // reads as information.
        setCursor(_onTap ? Qt::PointingHandCursor : Qt::ArrowCursor);
        // A plain QWidget subclass does not paint a style sheet background unless this attribute
        // is set; without it the hover colour would not show.
        setAttribute(Qt::WA_StyledBackground, true);
        // The style rule selects on this property, so the rounded hover background applies to the
        // row and not to the labels inside it. It is set before the style sheet so that the
        // selector already matches.
        setProperty("entradaSheet", true);
        setStyleSheet(QStringLiteral("*[entradaSheet=\"true\"] { border-radius: 12px; } "
                                     "*[entradaSheet=\"true\"]:hover { background: %1; }")
                          .arg(_onTap ? theme::css(theme::Rol::panelOscuro) : QStringLiteral("transparent")));
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(12, 10, 12, 10);
        row->setSpacing(12);
        auto* iconLabel = new QLabel;
        // The pixmap is rendered for the screen's pixel ratio to stay sharp on dense displays.
        iconLabel->setPixmap(icon.pixmap(22, color, devicePixelRatioF()));
        row->addWidget(iconLabel);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto* t = new QLabel(title);
        t->setObjectName(QStringLiteral("titulo"));
        t->setFont(core::AppFonts::font(14, core::FontWeight::semiBold));
        // Only the danger colour carries over to the title, which makes the sign-out row stand
        // out. Any other colour tints the icon alone and the title stays light.
        t->setStyleSheet(
            QStringLiteral("color: %1;").arg(core::cssColor(color == core::brand::danger ? color : kTextoClaro)));
        texts->addWidget(t);
        // An empty subtitle adds no label at all, so the title stays vertically centred in the
        // row.
        if (!subtitle.isEmpty()) {
            auto* s = new QLabel(subtitle);
            s->setObjectName(QStringLiteral("subtitulo"));
            s->setWordWrap(true);
            s->setFont(core::AppFonts::font(12, core::FontWeight::regular));
            s->setStyleSheet(QStringLiteral("color: %1;").arg(core::cssColor(kTextoTenue)));
            texts->addWidget(s);
        }
        // The stretch lets the texts take the spare width, so a widget appended to the row later,
        // such as the check mark of the active branch, ends up at the right edge.
        row->addLayout(texts, 1);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        // The tap counts on release and only inside the row, so dragging off before letting go
        // cancels it. The callback comes last because it may close the sheet this row belongs to.
        if (_onTap && rect().contains(event->position().toPoint())) {
            _onTap();
        }
    }

private:
    std::function<void()> _onTap;
};

// The line comes back without a parent; the layout it is added to gives it one.
QWidget* divider() {
    auto* line = new QWidget;
    line->setFixedHeight(1);
    line->setStyleSheet(theme::hoja("background: @panelOscuro;"));
    return line;
}

// Closes the sheet holding `widget` (when it is still open) and runs `then` after it.
void cerrarY(QWidget* widget, const std::function<void()>& then) {
    // The sheet is finished before the follow-up runs, so a dialog or page opened by it does not
    // compete with a sheet still on screen. If no sheet holds the widget, the follow-up runs all
    // the same.
    QPointer<BottomSheet> sheet = BottomSheet::of(widget);
    if (sheet != nullptr) {
        sheet->finish();
    }
    if (then) {
        then();
    }
}

} // namespace

// Query and name go through the same normalisation before the substring test, so case and accents
// do not matter: " CAFE" becomes "cafe" and is found in "Café Centro", which becomes "cafe
// centro". The order of the branches is kept.
std::vector<domain::Negocio> filtrarSucursales(const std::vector<domain::Negocio>& sucursales, const QString& query) {
    const QString q = tablet::normalizarBusqueda(query);
    // A query of blanks alone is empty after trimming and gives the full list, just like an
    // untouched field.
    if (q.isEmpty()) {
        return sucursales;
    }
    std::vector<domain::Negocio> out;
    for (const auto& negocio : sucursales) {
        if (tablet::normalizarBusqueda(negocio.nombre).contains(q)) {
            out.push_back(negocio);
        }
    }
    return out;
}

// The list holds its own copy of the branches and filters that copy, so branches that change
// elsewhere need a new widget.
RailSucursalSearchList::RailSucursalSearchList(std::vector<domain::Negocio> sucursales, std::optional<QString> idActivo,
                                               QWidget* parent)
    : QWidget(parent), _sucursales(std::move(sucursales)), _idActivo(std::move(idActivo)) {
    setObjectName(QStringLiteral("RailSucursalSearchList"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    // With a single branch there is nothing to search for, so the field is not created and _campo
    // must be tested before use.
    if (_sucursales.size() > 1) {
        _campo = new QLineEdit;
        _campo->setObjectName(QStringLiteral("buscarSucursal"));
        _campo->setPlaceholderText(QStringLiteral("Buscar negocio o sucursal..."));
        _campo->setClearButtonEnabled(true);
        _campo->addAction(core::MaterialIcon("search").icon(18, core::brand::textSecondary),
                          QLineEdit::LeadingPosition);
        _campo->setMaximumWidth(480);
        _campo->setMinimumHeight(44);
        connect(_campo, &QLineEdit::textChanged, this, &RailSucursalSearchList::refrescar);
        column->addWidget(_campo);
    }
    _lista = new QWidget;
    _listaLayout = new QVBoxLayout(_lista);
    _listaLayout->setContentsMargins(0, 0, 0, 0);
    _listaLayout->setSpacing(2);
    column->addWidget(_lista);
    // The first fill has to come after the list and its layout exist, since refrescar uses the
    // layout without a check.
    refrescar();
}

// Reads the names back from the row titles on screen, so it reports what is shown and not what the
// filter should give. The no-results label has a different object name, so that state yields an
// empty list.
QStringList RailSucursalSearchList::nombresVisibles() const {
    QStringList out;
    for (auto* label : _lista->findChildren<QLabel*>(QStringLiteral("titulo"))) {
        out << label->text();
    }
    return out;
}

void RailSucursalSearchList::refrescar() {
    // Taking an item out of the layout passes it to the caller, and the item does not own its
    // widget, so both are deleted. Deleting at once, rather than later, keeps nombresVisibles from
    // finding rows of the previous search.
    while (QLayoutItem* item = _listaLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QString query = _campo != nullptr ? _campo->text() : QString();
    const auto filtradas = filtrarSucursales(_sucursales, query);
    if (filtradas.empty()) {
        // The message quotes the text as typed, only trimmed, so the user sees their own capitals
        // and accents and not the normalised form.
        auto* vacio = new QLabel(QStringLiteral("No se encontraron negocios para \"%1\"").arg(query.trimmed()));
        vacio->setObjectName(QStringLiteral("sinResultados"));
        vacio->setAlignment(Qt::AlignCenter);
        vacio->setWordWrap(true);
        vacio->setStyleSheet(QStringLiteral("color: %1; padding: 12px;").arg(core::cssColor(kTextoTenue)));
        _listaLayout->addWidget(vacio);
        return;
    }
    for (const auto& negocio : filtradas) {
        // Without an active id no row is marked and each one can be tapped.
        const bool activa = _idActivo && negocio.id == *_idActivo;
        std::function<void()> onTap;
        if (!activa) {
            // The id is copied because the branch belongs to a filtered list that ends with this
            // call. The active branch gets no callback, so tapping it cannot start a switch to the
            // branch already in use.
            onTap = [this, id = negocio.id] { emit elegida(id); };
        }
        auto* tile =
            new EntradaSheet(QStringLiteral("sucursal_") + negocio.id, core::MaterialIcon("store"), negocio.nombre,
                             QString(), activa ? core::brand::primaryLight : kTextoTenue, onTap);
        if (activa) {
            // The title is found by the object name that EntradaSheet gives it, and the heavier
            // font replaces the one set in its constructor.
            tile->findChild<QLabel*>(QStringLiteral("titulo"))
                ->setFont(core::AppFonts::font(14, core::FontWeight::extraBold));
            auto* check = new QLabel;
            check->setPixmap(
                core::MaterialIcon("check_circle").pixmap(20, core::brand::primaryLight, devicePixelRatioF()));
            tile->layout()->addWidget(check);
        }
        _listaLayout->addWidget(tile);
    }
}

RailEstacionDispositivoSection::RailEstacionDispositivoSection(std::shared_ptr<PrintersProvider> printers, bool esAdmin,
                                                               std::function<void()> onChanged, QWidget* parent)
    : QWidget(parent), _printers(std::move(printers)), _esAdmin(esAdmin), _onChanged(std::move(onChanged)) {
    setObjectName(QStringLiteral("RailEstacionDispositivoSection"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // Pins can also change outside this widget, so the section redraws on each provider signal.
    // With no provider it stays empty, and the other methods test for that too.
    if (_printers) {
        connect(_printers.get(), &PrintersProvider::changed, this, &RailEstacionDispositivoSection::refrescar);
    }
    refrescar();
}

// A device can hold more than one pin, so the order decides what it is called: kitchen, then
// kiosk, then till. With the kitchen "Parrilla" and a till both pinned, the text is "KDS:
// Parrilla".
QString RailEstacionDispositivoSection::estacionActual() const {
    if (!_printers) {
        return QStringLiteral("Terminal Móvil (Libre)");
    }
    if (const auto cocina = _printers->localCocina()) {
        return QStringLiteral("KDS: ") + cocina->nombre;
    }
    if (const auto kiosco = _printers->localAutoservicio()) {
        return QStringLiteral("Autoservicio: ") + kiosco->nombre;
    }
    if (const auto caja = _printers->localCaja()) {
        return QStringLiteral("Caja: ") + caja->nombre;
    }
    return QStringLiteral("Terminal Móvil (Libre)");
}

void RailEstacionDispositivoSection::refrescar() {
    // The whole block is rebuilt rather than updated. The pointer is cleared right after the
    // delete, because the early returns below leave the section without a block and the next call
    // would otherwise delete it twice.
    delete _cuerpo;
    _cuerpo = nullptr;
    if (!_printers) {
        return;
    }
    const bool hayEstaciones =
        !_printers->cajas().empty() || !_printers->cocinas().empty() || !_printers->autoservicios().empty();
    // A pin counts even when the station lists are empty, so the device still shows what it is set
    // to. The block is left out only when there are neither stations nor a pin.
    const bool hayPin = _printers->localCaja() || _printers->localCocina() || _printers->localAutoservicio();
    if (!hayEstaciones && !hayPin) {
        return;
    }
    _cuerpo = new QWidget;
    _cuerpo->setObjectName(QStringLiteral("estacionBloque"));
    _cuerpo->setAttribute(Qt::WA_StyledBackground, true);
    _cuerpo->setStyleSheet(theme::hoja("#estacionBloque { border: 1px solid @panelOscuro; border-radius: 14px; } "
                                       "QLabel { color: @superficieApagada; }"));
    auto* column = new QVBoxLayout(_cuerpo);
    column->setContentsMargins(12, 10, 12, 12);
    column->setSpacing(8);
    auto* header = new QHBoxLayout;
    const bool kds = _printers->localCocina().has_value();
    const bool kiosco = _printers->localAutoservicio().has_value();
    // Colour and icon follow the same precedence as estacionActual, so the accent always fits the
    // text in the pill. A device without any pin takes the till's look.
    const QColor color = kds ? kCocina : (kiosco ? kKiosco : kCaja);
    auto* icon = new QLabel;
    icon->setPixmap((kds ? core::MaterialIcon("soup_kitchen")
                         : (kiosco ? core::MaterialIcon("storefront") : core::MaterialIcon("point_of_sale")))
                        .pixmap(20, color, devicePixelRatioF()));
    header->addWidget(icon);
    auto* title = new QLabel(_esAdmin ? QStringLiteral("Estación de este equipo") : QStringLiteral("Terminal actual"));
    title->setFont(core::AppFonts::font(13, core::FontWeight::bold));
    header->addWidget(title, 1);
    auto* pill = new QLabel(estacionActual());
    pill->setObjectName(QStringLiteral("estacionActual"));
    pill->setFont(core::AppFonts::font(11, core::FontWeight::semiBold));
    // The pill's background is its text colour at alpha 30 of 255, about 12 %. HexArgb puts the
    // alpha first, which Qt style sheets accept: #ff8800 becomes #1eff8800.
    pill->setStyleSheet(
        QStringLiteral("color: %1; background: %2; border-radius: 9px; padding: 3px 8px;")
            .arg(color.name(), QColor(color.red(), color.green(), color.blue(), 30).name(QColor::HexArgb)));
    header->addWidget(pill);
    column->addLayout(header);
    // Anyone who is not an administrator sees only the header with the current station. The chips
    // that change it are not built at all, rather than being shown disabled.
    if (_esAdmin) {
        auto* hint =
            new QLabel(QStringLiteral("Elige en qué caja imprimirá este equipo o actívalo como pantalla KDS:"));
        hint->setWordWrap(true);
        hint->setStyleSheet(QStringLiteral("color: %1;").arg(core::cssColor(kTextoTenue)));
        column->addWidget(hint);
        auto* chips = new QWidget;
        auto* flow = new QVBoxLayout(chips); // one chip a line keeps long station names whole
        flow->setContentsMargins(0, 0, 0, 0);
        flow->setSpacing(6);
        // The builder captures the local layout by reference, so it may be used only within this
        // call. Each chip gets its pin step as a function, which lets one builder serve all the
        // station kinds.
        const auto chip = [&](const QString& name, const QString& text, bool selected, const QColor& c,
                              std::function<void()> pin) {
            auto* button = new QPushButton(selected ? QStringLiteral("✓ ") + text : text);
            button->setObjectName(name);
            button->setCursor(Qt::PointingHandCursor);
            button->setMinimumHeight(40);
            // The theme names are filled in first and the chip's colour afterwards; arg replaces
            // both places marked %1, so background and border match.
            button->setStyleSheet(
                selected
                    ? theme::hoja("QPushButton { background: %1; color: @textoInverso; border: 1px solid %1; "
                                  "border-radius: 10px; font-weight: 700; text-align: left; padding: 0 12px; }")
                          .arg(c.name())
                    : theme::hoja("QPushButton { background: @panelOscuro; color: @superficieApagada; border: 1px "
                                  "solid @textoSecundario; border-radius: 10px; text-align: left; padding: 0 12px; }"
                                  "QPushButton:hover { border-color: @textoPista; }"));
            connect(button, &QPushButton::clicked, this, [this, pin] {
                Haptics::selection();
                pin();
                if (_onChanged) {
                    _onChanged();
                }
            });
            flow->addWidget(button);
        };
        auto printers = _printers;
        // This chip stands for having no station and is selected only when all three pins are
        // empty. Choosing it therefore has to clear all three, as one left over would still name
        // the device in estacionActual.
        chip(QStringLiteral("chipMovil"), QStringLiteral("Terminal Móvil"), !hayPin, core::brand::textSecondary,
             [printers] {
                 printers->setLocalCaja(std::nullopt);
                 printers->setLocalCocina(std::nullopt);
                 printers->setLocalAutoservicio(std::nullopt);
             });
        // The current pin is read once before the loop and compared by id, so two stations with
        // the same name are not both marked.
        const auto caja = _printers->localCaja();
        for (const auto& estacion : _printers->cajas()) {
            chip(QStringLiteral("chipCaja_") + estacion.id, estacion.nombre, caja && caja->id == estacion.id, kCaja,
                 [printers, id = estacion.id] { printers->setLocalCaja(id); });
        }
        const auto cocina = _printers->localCocina();
        for (const auto& estacion : _printers->cocinas()) {
            // The prefix matches the one in estacionActual, so the chip and the pill name a
            // kitchen in the same way.
            chip(QStringLiteral("chipCocina_") + estacion.id, QStringLiteral("KDS: ") + estacion.nombre,
                 cocina && cocina->id == estacion.id, kCocina,
                 [printers, id = estacion.id] { printers->setLocalCocina(id); });
        }
        const auto kioscoPin = _printers->localAutoservicio();
        for (const auto& estacion : _printers->autoservicios()) {
            chip(QStringLiteral("chipKiosco_") + estacion.id, QStringLiteral("Autoservicio: ") + estacion.nombre,
                 kioscoPin && kioscoPin->id == estacion.id, kKiosco,
                 [printers, id = estacion.id] { printers->setLocalAutoservicio(id); });
        }
        column->addWidget(chips);
    }
    layout()->addWidget(_cuerpo);
}

namespace {

// The sign-out confirmation; answers through `onAnswer` (true only for "Sí, Cerrar Sesión").
void confirmarCierreSesion(QWidget* parent, std::function<void()> onYes) {
    auto* dialog = new QDialog(parent);
    dialog->setObjectName(QStringLiteral("confirmarCierreSesion"));
    // The dialog deletes itself when it closes, so nobody needs to keep a pointer to it.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QStringLiteral("¿Cerrar Sesión del Negocio?"));
    auto* column = new QVBoxLayout(dialog);
    column->setContentsMargins(20, 18, 20, 16);
    auto* title = new QLabel(QStringLiteral("¿Cerrar Sesión del Negocio?"));
    title->setFont(core::AppFonts::font(17, core::FontWeight::bold));
    column->addWidget(title);
    auto* text =
        new QLabel(QStringLiteral("Se cerrará la sesión de la cuenta completa en este dispositivo y tendrás que "
                                  "volver a ingresar con tu correo.\n\nSi solo deseas cambiar de cajero o "
                                  "turno, presiona \"Cancelar\" y usa \"Relevo de Turno\"."));
    text->setWordWrap(true);
    text->setMinimumWidth(360);
    column->addWidget(text);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* cancel = new QPushButton(QStringLiteral("Cancelar"));
    cancel->setObjectName(QStringLiteral("cancelar"));
    auto* yes = new QPushButton(QStringLiteral("Sí, Cerrar Sesión"));
    yes->setObjectName(QStringLiteral("confirmar"));
    yes->setStyleSheet(
        theme::hoja("QPushButton { background: %1; color: @textoInverso; border: none; border-radius: 10px; "
                    "padding: 8px 16px; font-weight: 700; }")
            .arg(core::brand::danger.name()));
    buttons->addWidget(cancel);
    buttons->addWidget(yes);
    column->addLayout(buttons);
    // Cancelling and closing the window both end in a rejection, which is connected to nothing, so
    // the session stays open unless the confirm button is pressed.
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(yes, &QPushButton::clicked, dialog, &QDialog::accept);
    // The follow-up hangs on the accepted signal because open does not wait for an answer. An
    // empty callback is allowed and just closes the dialog.
    QObject::connect(dialog, &QDialog::accepted, dialog, [onYes] {
        if (onYes) {
            onYes();
        }
    });
    // This returns at once and blocks only the parent window while the question is on screen.
    dialog->open();
}

} // namespace

// Builds the sheet from top to bottom, with role flags deciding which entries exist, and returns
// the content widget, which belongs to the sheet and goes with it. The anchor must not be null,
// since its window is asked for directly.
QWidget* mostrarOpcionesSucursalRail(QWidget* anchor, const OpcionesSucursal& o) {
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("OpcionesSucursalRail"));
    content->setAttribute(Qt::WA_StyledBackground, true);
    content->setStyleSheet(
        theme::hoja("#OpcionesSucursalRail { background: @fondoCajon; } QLabel { color: @superficieApagada; }"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 4, 16, 16);
    column->setSpacing(8);
    auto* title = new QLabel(o.esAdmin ? QStringLiteral("Cambiar de Sucursal") : QStringLiteral("Sucursal Asignada"));
    title->setObjectName(QStringLiteral("tituloSheet"));
    title->setFont(core::AppFonts::font(17, core::FontWeight::bold));
    column->addWidget(title);

    // Three cases follow: no branches gives a plain notice, an administrator gets the searchable
    // list, and everyone else sees a single fixed row. The rest of the sheet is built in each
    // case, so signing out stays within reach without any branch.
    if (o.sucursales.empty()) {
        auto* none = new QLabel(QStringLiteral("No hay sucursales disponibles"));
        none->setObjectName(QStringLiteral("sinSucursales"));
        column->addWidget(none);
    } else if (o.esAdmin) {
        auto* list = new RailSucursalSearchList(o.sucursales, o.idActivo);
        // Callbacks are copied out of the options here and in the entries below, because the
        // options are the caller's and may be gone by the time a row is tapped.
        QObject::connect(list, &RailSucursalSearchList::elegida, list,
                         [list, cambiar = o.cambiarSucursal](const QString& id) {
                             Haptics::medium();
                             // The switch waits until the sheet has been finished, so whatever the
                             // new branch rebuilds does not happen beneath an open sheet.
                             cerrarY(list, [cambiar, id] {
                                 if (cambiar) {
                                     cambiar(id);
                                 }
                             });
                         });
        column->addWidget(list);
    } else {
        // The list is known not to be empty at this point, so the first branch can serve as the
        // fallback. With branches A and B and active id B the loop ends on B; with no id, or one
        // that is not in the list, A is shown.
        const domain::Negocio* activa = &o.sucursales.front();
        for (const auto& negocio : o.sucursales) {
            if (o.idActivo && negocio.id == *o.idActivo) {
                activa = &negocio;
            }
        }
        // The empty callback makes this row informative only, and the subtitle tells the user why
        // it does not react.
        column->addWidget(new EntradaSheet(
            QStringLiteral("sucursalAsignada"), core::MaterialIcon("store"), activa->nombre,
            QStringLiteral("Solo los administradores pueden cambiar de sucursal"), core::brand::primaryLight, {}));
    }
    column->addWidget(divider());
    // Creating a business needs both flags, so a super administrator profile acting in a lesser
    // role does not get the entry.
    if (o.esAdmin && o.esSuperAdminPerfil) {
        column->addWidget(new EntradaSheet(QStringLiteral("crearNegocio"), core::MaterialIcon("add_business"),
                                           QStringLiteral("Crear nuevo negocio..."), QString(),
                                           core::brand::primaryLight, [content, abrir = o.abrirRegistro] {
                                               Haptics::light();
                                               cerrarY(content, [abrir] {
                                                   if (abrir) {
                                                       // The same callback opens both kinds of
                                                       // registration; true asks for a new business, false
                                                       // in the entry below for another branch.
                                                       abrir(true);
                                                   }
                                               });
                                           }));
    }
    if (o.esAdmin && o.puedeRegistrarSucursal) {
        column->addWidget(new EntradaSheet(QStringLiteral("registrarSucursal"), core::MaterialIcon("add_business"),
                                           QStringLiteral("Registrar nueva sucursal..."), QString(),
                                           core::brand::primaryLight, [content, abrir = o.abrirRegistro] {
                                               Haptics::light();
                                               cerrarY(content, [abrir] {
                                                   if (abrir) {
                                                       abrir(false);
                                                   }
                                               });
                                           }));
    }
    QPointer<QWidget> guard(content);
    // Picking a station closes the sheet with no follow-up, since the pin has already been written
    // to the provider by then. The guard covers the case where the content is gone before the
    // section reports.
    column->addWidget(new RailEstacionDispositivoSection(o.printers, o.esAdmin, [guard] {
        if (guard != nullptr) {
            cerrarY(guard, {});
        }
    }));
    // The entry appears only for someone with several roles; the subtitle names the role in use
    // when the sheet was opened.
    if (o.variosRoles) {
        column->addWidget(new EntradaSheet(
            QStringLiteral("cambiarRol"), core::MaterialIcon("swap_horiz"), QStringLiteral("Cambiar rol activo"),
            QStringLiteral("Rol actual: %1 (Toca para alternar)").arg(o.rolActualEtiqueta), core::brand::primaryLight,
            [content, cambiar = o.cambiarRol] {
                Haptics::medium();
                cerrarY(content, cambiar);
            }));
    }
    // Shift handover has no role condition, so any operator can pass the device on without ending
    // the business session.
    column->addWidget(new EntradaSheet(QStringLiteral("relevoTurno"), core::MaterialIcon("swap_horiz"),
                                       QStringLiteral("Relevo de Turno"),
                                       QStringLiteral("Cambiar de cajero o colaborador activo"), core::brand::primary,
                                       [content, relevo = o.relevoTurno] {
                                           Haptics::medium();
                                           cerrarY(content, relevo);
                                       }));
    column->addWidget(divider());
    // The window is remembered apart from the content, because the confirmation opens after the
    // sheet has closed and needs a parent that is still there.
    QPointer<QWidget> window(anchor->window());
    column->addWidget(new EntradaSheet(QStringLiteral("cerrarSesionNegocio"), core::MaterialIcon("logout"),
                                       QStringLiteral("Cerrar Sesión del Negocio (Salir)"),
                                       QStringLiteral("Cierra la sesión completa en este dispositivo"),
                                       core::brand::danger, [content, window, cerrar = o.cerrarSesion] {
                                           Haptics::medium();
                                           cerrarY(content, [window, cerrar] {
                                               // If the window vanished in the meantime, no
                                               // question is asked and the session is not closed.
                                               if (window != nullptr) {
                                                   confirmarCierreSesion(window, cerrar);
                                               }
                                           });
                                       }));

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("opcionesSucursalScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The content follows the width of the scroll area, which lets the word-wrapped labels break
    // properly instead of forcing sideways scrolling.
    scroll->setWidgetResizable(true);
    scroll->setStyleSheet(theme::hoja("QScrollArea { background: @fondoCajon; }") +
                          core::AppTheme::scrollBarStyleSheet(true));
    scroll->viewport()->setStyleSheet(theme::hoja("background: @fondoCajon;"));
    // The scroll area becomes the owner of the content, which had no parent until now.
    scroll->setWidget(content);
    // The height fits the content plus 8 up to a ceiling of 560: a hint of 300 asks for 308, while
    // 700 would ask for 708 and is held at 560, with the rest reached by scrolling. It is computed
    // after all the rows are in, so the hint covers them.
    scroll->setMinimumHeight(std::min(content->sizeHint().height() + 8, 560));
    BottomSheet::Options options;
    options.maxWidth = 480;
    options.dark = true;
    BottomSheet::show(anchor, scroll, options);
    return content;
}

} // namespace korvel::ui
