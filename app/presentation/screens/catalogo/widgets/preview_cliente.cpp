/*
 * Builds the parts of the customer's preview: option groups with their selection rule, package
 * chips and the tab that switches modes. Picks are not stored here: a tap on a row or chip only
 * calls the function given by the owner, and the new state comes back through actualizar. For a
 * group, reglaGrupoCliente first turns the limits and the quantity into one rule, which then
 * drives the heading, the badge and each row. Rows and chips are looked up by id, so a refresh
 * updates existing widgets instead of building the section anew.
 */
#include "app/presentation/screens/catalogo/widgets/preview_cliente.h"

#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/formatters.h"
#include "app/presentation/screens/catalogo/widgets/modificadores/modificadores_controles.h"
#include "app/presentation/screens/catalogo/widgets/preview_piezas.h"
#include "app/presentation/widgets/flow_layout.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVariantAnimation>

#include <algorithm>

namespace korvel::ui {

using preview::ponerTexto;
using preview::propiedad;

// Turns a group's limits into what the preview shows, for n picks in the whole group (repeats
// included) and q units of the product. The rows rely on its convention that a maximum of 0 means
// no limit.
ReglaGrupoCliente reglaGrupoCliente(const domain::GrupoPersonalizacion& g, int n, int q) {
    ReglaGrupoCliente r;
    r.repetible = g.vincularCantidad || g.permitirRepeticion;
    // A radio mark needs a compulsory single choice; an optional group with a maximum of 1 keeps
    // the square mark, since its pick can be left out.
    r.unica = !r.repetible && g.maxSelecciones == 1 && g.minSelecciones > 0;
    if (g.vincularCantidad) {
        // Limits grow with the quantity: minimum 1 and maximum 2 with q = 3 become 3 and 6.
        // Raising each limit to at least 1 first means that a linked group configured with 0 and 0
        // asks for exactly 3.
        r.minimo = std::max(g.minSelecciones, 1) * q;
        r.maximo = std::max(g.maxSelecciones, 1) * q;
    } else {
        r.minimo = g.minSelecciones;
        r.maximo = g.maxSelecciones;
    }
    // Only the minimum decides this, so a group without one is complete with no picks.
    r.completo = n >= r.minimo;
    const QString max = QString::number(r.maximo);
    const QString min = QString::number(r.minimo);
    const QString cuenta = QString::number(n);
    if (!g.vincularCantidad) {
        // The group's own label wins over the generated texts, but only in groups not linked to
        // the quantity; a linked group needs the running count. Without a label, a limit of 3
        // reads "Elige hasta 3", and a limit of 0 gets the open wording.
        r.texto = g.etiquetaDistintiva && !g.etiquetaDistintiva->isEmpty() ? *g.etiquetaDistintiva
                  : r.unica                                                ? QStringLiteral("Elige 1")
                  : r.maximo < 1 ? QStringLiteral("Selecciona las opciones que desees")
                                 : QStringLiteral("Elige hasta ") + max;
    } else if (n == r.maximo && r.maximo > 0) {
        // With limits 3 and 6 this appears at the sixth pick: "6 de 6 elegidos".
        r.texto = cuenta + QStringLiteral(" de ") + max + QStringLiteral(" elegidos");
    } else if (r.minimo < 1) {
        r.texto = QStringLiteral("Hasta ") + max + QStringLiteral(" opciones (") + cuenta + QStringLiteral(" de ") +
                  max + QLatin1Char(')');
    } else {
        // With a minimum of 3 and one pick this reads "Elige 3 opciones (1 de 3 · faltan 2)".
        // Between the minimum and the maximum the difference turns negative, so it is held at 0.
        r.texto = QStringLiteral("Elige ") + min + QStringLiteral(" opciones (") + cuenta + QStringLiteral(" de ") +
                  min + QStringLiteral(" · faltan ") + QString::number(std::max(r.minimo - n, 0)) + QLatin1Char(')');
    }
    return r;
}

MarcaPreview::MarcaPreview(bool radio, QWidget* parent) : QWidget(parent), _radio(radio) {
    setFixedSize(20, 20);
    // Presses pass through to the row or chip that holds the mark, so the mark belongs to its tap
    // area.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Every refresh calls this for each mark, so it repaints only on a real change.
void MarcaPreview::set(bool radio, bool marcada) {
    if (radio != _radio || marcada != _marcada) {
        _radio = radio;
        _marcada = marcada;
        update();
    }
}

void MarcaPreview::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The inset of 1 leaves room for the outer half of the 1.5-wide outline, which would otherwise
    // be cut at the widget's edge.
    const QRectF caja = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setPen(_marcada ? Qt::NoPen : QPen(theme::color(theme::Rol::bordeFuerte), 1.5));
    p.setBrush(_marcada ? theme::color(theme::Rol::rosa) : theme::color(theme::Rol::superficie));
    if (_radio) {
        p.drawEllipse(caja);
    } else {
        p.drawRoundedRect(caja, 6, 6);
    }
    if (_marcada) {
        core::MaterialIcon("check").paint(p, caja.adjusted(2, 2, -2, -2), theme::color(theme::Rol::textoInverso));
    }
}

BotonPasoPreview::BotonPasoPreview(core::MaterialIcon icono, QWidget* parent) : QAbstractButton(parent), _icono(icono) {
    setFixedSize(32, 32);
    setCursor(Qt::PointingHandCursor);
}

// Enabled, the background is the accent colour at 12 % under an icon of the same colour; disabled,
// it is an opaque grey role. The row switches between the two with setEnabled, which also triggers
// the repaint.
void BotonPasoPreview::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    QColor fondo = theme::color(isEnabled() ? theme::Rol::rosa : theme::Rol::superficieApagada);
    if (isEnabled()) {
        fondo.setAlphaF(0.12);
    }
    p.setBrush(fondo);
    p.drawRoundedRect(QRectF(rect()), 8, 8);
    _icono.paint(p, QRectF(7, 7, 18, 18),
                 theme::color(isEnabled() ? theme::Rol::rosa : theme::Rol::deshabilitadoMarca));
}

// A click does not select the tab by itself; the owner answers it with setSeleccionada. _mezcla is
// the opacity of the selected background, from 0 to 1, and each animation step writes it and
// repaints.
ModeTab::ModeTab(const QString& texto, QWidget* parent)
    : QAbstractButton(parent), _animacion(new QVariantAnimation(this)) {
    setText(texto);
    setCursor(Qt::PointingHandCursor);
    setFont(core::AppFonts::font(12, core::FontWeight::bold));
    setMinimumHeight(32);
    _animacion->setDuration(150);
    connect(_animacion, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        _mezcla = v.toDouble();
        update();
    });
}

bool ModeTab::animando() const {
    return _animacion->state() == QAbstractAnimation::Running;
}

QSize ModeTab::sizeHint() const {
    // Leaves 12 on each side of the text.
    return {fontMetrics().horizontalAdvance(text()) + 24, 32};
}

// Fades from the current opacity, not from an end point: if the tab is deselected when _mezcla is
// at 0.4, it goes from 0.4 down to 0 without a jump. Setting the same state again leaves a running
// fade alone.
void ModeTab::setSeleccionada(bool seleccionada) {
    if (seleccionada == _seleccionada) {
        return;
    }
    _seleccionada = seleccionada;
    // Must come before the visibility check: a fade still running would overwrite the value set
    // directly there.
    _animacion->stop();
    if (!isVisible()) {
        // Nothing to ease while it is not on screen: it shows in its place at once.
        _mezcla = seleccionada ? 1.0 : 0.0;
        update();
        return;
    }
    _animacion->setStartValue(_mezcla);
    _animacion->setEndValue(seleccionada ? 1.0 : 0.0);
    _animacion->start();
}

void ModeTab::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fondo = theme::color(theme::Rol::primario);
    fondo.setAlphaF(_mezcla);
    p.setPen(Qt::NoPen);
    p.setBrush(fondo);
    // The radius follows the inset shape: at a height of 32 the pill is 28 high with a radius of
    // 14, which gives full half-circles at the ends.
    p.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), height() / 2.0 - 2, height() / 2.0 - 2);
    // The text colour follows the target state at once; only the background fades.
    p.setPen(theme::color(_seleccionada ? theme::Rol::textoInverso : theme::Rol::textoApagado));
    p.drawText(rect(), Qt::AlignCenter, text());
}

// Builds both forms of the row, tick mark and stepper; actualizar shows the one that the rule asks
// for. alPaso must hold a function, because the step buttons call it without a test, while alTocar
// may be empty.
FilaOpcionCliente::FilaOpcionCliente(std::function<void()> alTocar, std::function<void(int)> alPaso, QWidget* parent)
    : QWidget(parent), _alTocar(std::move(alTocar)) {
    setObjectName(QStringLiteral("filaOpcionCliente"));
    // A plain QWidget subclass does not paint a style sheet background or border without this
    // attribute.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(theme::hoja("#filaOpcionCliente { background: @superficie; border: 1px solid @borde;"
                              " border-radius: 12px; }"
                              " #filaOpcionCliente[elegida=\"true\"] { border: 1.5px solid @rosa; }"));
    setMinimumHeight(48);
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(12, 6, 12, 6);
    fila->setSpacing(10);
    _marca = new MarcaPreview;
    fila->addWidget(_marca);
    _nombre = preview::texto({}, 14, core::FontWeight::regular, theme::Rol::textoPrincipal);
    fila->addWidget(_nombre, 1);
    _precio = preview::texto({}, 13, core::FontWeight::semiBold, theme::Rol::textoSecundario);
    fila->addWidget(_precio);
    _menos = new BotonPasoPreview("remove");
    _menos->setObjectName(QStringLiteral("menosOpcion"));
    _conteo = preview::texto({}, 14, core::FontWeight::bold, theme::Rol::textoSecundario);
    _conteo->setAlignment(Qt::AlignCenter);
    _conteo->setMinimumWidth(20);
    _mas = new BotonPasoPreview("add");
    _mas->setObjectName(QStringLiteral("masOpcion"));
    connect(_menos, &QAbstractButton::clicked, this, [alPaso] { alPaso(-1); });
    connect(_mas, &QAbstractButton::clicked, this, [alPaso] { alPaso(1); });
    fila->addWidget(_menos);
    fila->addWidget(_conteo);
    fila->addWidget(_mas);
}

// conteo is how often this option was picked and elegidosGrupo the picks of the whole group. The
// two differ because the limit belongs to the group, while the number, the colours and the minus
// button belong to the option.
void FilaOpcionCliente::actualizar(const domain::OpcionPersonalizacion& opcion, int conteo,
                                   const ReglaGrupoCliente& regla, int elegidosGrupo) {
    const bool elegida = conteo > 0;
    _tocable = !regla.repetible;
    _marca->setVisible(!regla.repetible);
    _marca->set(regla.unica, elegida);
    ponerTexto(_nombre, opcion.nombre);
    const QFont fuente = core::AppFonts::font(14, elegida ? core::FontWeight::semiBold : core::FontWeight::regular);
    if (_nombre->font() != fuente) {
        _nombre->setFont(fuente);
    }
    // An option without a surcharge shows no price instead of "+" and a zero amount.
    _precio->setVisible(opcion.precioAdicional > 0);
    ponerTexto(_precio, QStringLiteral("+") + core::formatMetaMoney(opcion.precioAdicional));
    QPalette pp = _precio->palette();
    pp.setColor(QPalette::WindowText, theme::color(elegida ? theme::Rol::rosa : theme::Rol::textoSecundario));
    _precio->setPalette(pp);
    for (QWidget* w : {static_cast<QWidget*>(_menos), static_cast<QWidget*>(_conteo), static_cast<QWidget*>(_mas)}) {
        w->setVisible(regla.repetible);
    }
    _menos->setEnabled(conteo > 0);
    // The plus buttons of a group stop together: with a maximum of 6, four of one option and two
    // of another disable both. A maximum of 0 never stops them.
    _mas->setEnabled(regla.maximo == 0 || elegidosGrupo < regla.maximo);
    ponerTexto(_conteo, QString::number(conteo));
    QPalette pc = _conteo->palette();
    pc.setColor(QPalette::WindowText, theme::color(elegida ? theme::Rol::rosa : theme::Rol::textoSecundario));
    _conteo->setPalette(pc);
    setCursor(_tocable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Drives the [elegida="true"] rule of the style sheet set in the constructor; the name and the
    // value must match it.
    propiedad(this, "elegida", elegida);
}

// Acts on release and only inside the row, so dragging off cancels the tap. Rows with a stepper
// are not _tocable, so a press beside their buttons changes nothing. The group's maximum is not
// tested here; a tick row reports each tap and leaves the decision to the callback.
void FilaOpcionCliente::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    if (_tocable && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _alTocar) {
        _alTocar();
    }
}

// Prepares the heading and an empty column; the rows appear with the first actualizar. Both
// callbacks are called from the rows without a test, so they must be set.
PreviewClientGroupBlock::PreviewClientGroupBlock(Alternar alternar, Paso paso, QWidget* parent)
    : QWidget(parent), _alternar(std::move(alternar)), _paso(std::move(paso)) {
    setObjectName(QStringLiteral("PreviewClientGroupBlock"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(8);
    auto* cabeza = new QHBoxLayout;
    auto* textos = new QVBoxLayout;
    textos->setSpacing(2);
    _titulo = preview::texto({}, 16, core::FontWeight::bold, theme::Rol::textoPrincipal);
    _titulo->setWordWrap(true);
    _regla = preview::texto({}, 12, core::FontWeight::regular, theme::Rol::textoSecundario);
    _regla->setWordWrap(true);
    textos->addWidget(_titulo);
    textos->addWidget(_regla);
    cabeza->addLayout(textos, 1);
    _insignia = new preview::Insignia;
    // Top alignment keeps the badge beside the first line when a long title wraps.
    cabeza->addWidget(_insignia, 0, Qt::AlignTop);
    v->addLayout(cabeza);
    _filasLayout = new QVBoxLayout;
    _filasLayout->setSpacing(8);
    v->addLayout(_filasLayout);
}

// Null for an id that has no row in the last refresh.
FilaOpcionCliente* PreviewClientGroupBlock::fila(const QString& idOpcion) const {
    const auto it = _filas.find(idOpcion);
    return it == _filas.end() ? nullptr : it->second;
}

// elegidos holds an id once per pick: {a, a, b} means three picks in the group, two of them of a.
// Its size feeds the rule and the plus buttons, and the count of one id feeds its row.
void PreviewClientGroupBlock::actualizar(const InlineGroupDraft& draft, const QStringList& elegidos, int cantidad) {
    const domain::GrupoPersonalizacion g = draft.toEntity();
    const ReglaGrupoCliente regla = reglaGrupoCliente(g, static_cast<int>(elegidos.size()), cantidad);
    ponerTexto(_titulo, g.nombre.isEmpty() ? QStringLiteral("Grupo sin nombre") : g.nombre);
    ponerTexto(_regla, regla.texto);
    // A group without a minimum has nothing to fulfil, so it shows no badge.
    _insignia->setVisible(regla.minimo > 0);
    _insignia->mostrar(regla.completo);
    std::vector<QString> ids;
    ids.reserve(g.opciones.size());
    for (const auto& o : g.opciones) {
        ids.push_back(o.id);
    }
    // The row callbacks read this member when tapped instead of capturing its value, because a row
    // can outlive a change of the group's rule.
    _unica = regla.unica;
    preview::reconciliar<FilaOpcionCliente>(_filasLayout, 0, _filas, ids, [this](const QString& id) {
        return new FilaOpcionCliente([this, id] { _alternar(id, _unica); }, [this, id](int paso) { _paso(id, paso); });
    });
    // Each id must have its row by now, since the pointer is used without a test; this is why the
    // reconciling step comes first.
    for (const auto& o : g.opciones) {
        _filas[o.id]->actualizar(o, static_cast<int>(elegidos.count(o.id)), regla, static_cast<int>(elegidos.size()));
    }
}

// Sets up the heading and an empty chip area. The badge's state is fixed here and actualizar only
// shows or hides it. _seleccionar is called without a test, so it must be set.
PreviewB2cPaquetesSection::PreviewB2cPaquetesSection(Seleccionar seleccionar, QWidget* parent)
    : QWidget(parent), _seleccionar(std::move(seleccionar)) {
    setObjectName(QStringLiteral("PreviewB2cPaquetesSection"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(8);
    auto* cabeza = new QHBoxLayout;
    auto* textos = new QVBoxLayout;
    textos->setSpacing(2);
    textos->addWidget(
        preview::texto(QStringLiteral("Paquetes"), 16, core::FontWeight::bold, theme::Rol::textoPrincipal));
    textos->addWidget(preview::texto(QStringLiteral("Opciones rápidas de cantidad"), 12, core::FontWeight::regular,
                                     theme::Rol::textoSecundario));
    cabeza->addLayout(textos, 1);
    _listo = new preview::Insignia;
    _listo->mostrar(true);
    cabeza->addWidget(_listo, 0, Qt::AlignTop);
    v->addLayout(cabeza);
    _chips = new QWidget;
    // The style sits on the container and matches object names, so it reaches chips and labels
    // created later; renaming one of those objects would drop its style.
    _chips->setStyleSheet(theme::hoja(
        "QPushButton#chipPaquete { background: @superficie; border: 1px solid @borde; border-radius: 12px;"
        " padding: 8px 10px; text-align: left; color: @textoPrincipal; }"
        " QPushButton#chipPaquete[elegido=\"true\"] { background: @rosa(0.07); border: 1.5px solid @rosa; color: @rosa;"
        " font-weight: 700; }"
        " QLabel#pildoraPaquete { background: @superficieApagada; color: @textoMedio; border-radius: 8px;"
        " padding: 2px 8px; }"
        " QLabel#pildoraPaquete[elegido=\"true\"] { background: @rosa; color: @textoInverso; }"));
    _flujo = new FlowLayout(_chips, 8, 8);
    v->addWidget(_chips);
}

QWidget* PreviewB2cPaquetesSection::chip(const QString& idPaquete) const {
    const auto it = _porId.find(idPaquete);
    return it == _porId.end() ? nullptr : it->second;
}

// Finds the label by the object name given to it in actualizar, and returns null when the package
// has no chip.
QLabel* PreviewB2cPaquetesSection::pildora(const QString& idPaquete) const {
    QWidget* c = chip(idPaquete);
    return c == nullptr ? nullptr : c->findChild<QLabel*>(QStringLiteral("pildoraPaquete"));
}

// Works in two passes: the chips are rebuilt only when the list of ids changes, then texts, marks
// and prices are refreshed on every call. A new price, variant or choice therefore keeps the
// existing buttons.
void PreviewB2cPaquetesSection::actualizar(const std::vector<domain::ProductoPaquete>& paquetes,
                                           const std::optional<domain::ProductoPaquete>& elegido,
                                           const std::optional<domain::ProductoVariante>& variante, double base) {
    // Kept as a copy because the click handlers search it later, after the caller's list may be
    // gone.
    _paquetes = paquetes;
    QString firma;
    for (const auto& p : paquetes) {
        // The order counts too: "a|b|" and "b|a|" differ, so a reordered list is laid out again,
        // while a renamed package keeps its chip.
        firma += p.id + QLatin1Char('|');
    }
    if (firma != _firma) {
        _firma = firma;
        for (auto& [id, w] : _porId) {
            // Deletion is deferred so that a chip survives until its own click has finished if
            // that click leads to a rebuild; hiding it removes it from view in the meantime.
            w->hide();
            w->deleteLater();
        }
        _porId.clear();
        // takeAt hands the item over to the caller, and deleting the item does not delete its
        // widget, which is why the buttons are dealt with separately above.
        while (QLayoutItem* item = _flujo->takeAt(0)) {
            delete item;
        }
        for (const auto& p : paquetes) {
            auto* b = new QPushButton;
            b->setObjectName(QStringLiteral("chipPaquete"));
            b->setCursor(Qt::PointingHandCursor);
            auto* fila = new QHBoxLayout(b);
            fila->setContentsMargins(10, 6, 10, 6);
            fila->setSpacing(8);
            auto* marca = new MarcaPreview(true);
            marca->setObjectName(QStringLiteral("marcaPaquete"));
            fila->addWidget(marca);
            auto* nombre = new QLabel;
            nombre->setObjectName(QStringLiteral("nombrePaquete"));
            fila->addWidget(nombre);
            auto* pild = new QLabel;
            pild->setObjectName(QStringLiteral("pildoraPaquete"));
            fila->addWidget(pild);
            b->setMinimumHeight(44);
            const QString id = p.id;
            // Captures only the id and looks the package up at click time, so the callback gets
            // the data of the latest refresh, not that of the moment the chip was made.
            connect(b, &QPushButton::clicked, this, [this, id] {
                for (const auto& x : _paquetes) {
                    if (x.id == id) {
                        _seleccionar(x);
                        return;
                    }
                }
            });
            _flujo->addWidget(b);
            _porId[id] = b;
        }
    }
    // Points into the caller's optional and is used only during this call; null stands for no
    // variant when the price is worked out.
    const domain::ProductoVariante* v = variante ? &*variante : nullptr;
    for (const auto& p : paquetes) {
        QWidget* b = _porId[p.id];
        const bool sel = elegido && elegido->id == p.id;
        b->findChild<MarcaPreview*>()->set(true, sel);
        auto* nombre = b->findChild<QLabel*>(QStringLiteral("nombrePaquete"));
        // Shortens from the full name each time, so repeated refreshes do not cut an already
        // shortened text further. The limit is 180 pixels in the label's own font.
        ponerTexto(nombre, nombre->fontMetrics().elidedText(p.nombre, Qt::ElideRight, 180));
        auto* pild = b->findChild<QLabel*>(QStringLiteral("pildoraPaquete"));
        ponerTexto(pild, QString::number(p.cantidad) + QStringLiteral(" pz · ") +
                             core::formatMetaMoney(p.obtenerPrecio(v, base)));
        propiedad(b, "elegido", sel);
        propiedad(pild, "elegido", sel);
        // The button's own size hint knows nothing of the row inside it.
        b->setMinimumSize(b->layout()->sizeHint());
    }
    // Depends only on whether a package is chosen, not on finding its chip in the list.
    _listo->setVisible(elegido.has_value());
}

} // namespace korvel::ui
