/*
 * Turns the staff list into rows for an item view and paints them as cards. `setDatos` sorts the
 * employees and works out badges, shift state and the own-row flag once, so painting reads a
 * prepared `Fila`. The row after the last employee is the create tile; it has no `Fila`, so code
 * that takes a row must allow for it. Painting and the tooltip test both give `rectInterruptor`
 * the cell shrunk by one pixel, which keeps the hover area on the drawn switch.
 */
#include "app/presentation/screens/empleados/widgets/empleado_card_delegate.h"

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

namespace korvel::ui {

using domain::UserRole;
using theme::Rol;

namespace {

// Colours are held as theme roles and resolved at paint time.
struct Aspecto {
    Rol fondo;
    Rol tinta;
    core::MaterialIcon icono;
};

// Fed with the employee's `rol`, while the chips come from `rolesAsignados()`. A role without a
// case gets the muted person icon.
Aspecto avatarDe(UserRole rol) {
    switch (rol) {
    case UserRole::superAdmin:
    case UserRole::admin:
        return {Rol::violetaFondo, Rol::violeta, "admin_panel_settings"};
    case UserRole::cajero:
        return {Rol::primarioFondo, Rol::primarioClaro, "point_of_sale"};
    case UserRole::mesero:
        return {Rol::violetaSuave, Rol::violetaClaro, "room_service"};
    case UserRole::lavador:
        return {Rol::cieloFondo, Rol::cielo, "local_car_wash"};
    case UserRole::cocinero:
        return {Rol::exitoFondo, Rol::exito, "soup_kitchen"};
    default:
        return {Rol::superficieApagada, Rol::textoSecundario, "person"};
    }
}

// Background and text of a role chip. The pairs are not the avatar's: a cajero has a primario
// avatar but an exito chip, so a change in one function does not carry over to the other.
std::pair<Rol, Rol> chipDe(UserRole rol) {
    switch (rol) {
    case UserRole::superAdmin:
    case UserRole::admin:
        return {Rol::violetaFondo, Rol::violetaTexto};
    case UserRole::cajero:
        return {Rol::exitoFondo, Rol::exitoTexto};
    case UserRole::mesero:
        return {Rol::primarioFondo, Rol::primario};
    case UserRole::lavador:
        return {Rol::cieloFondo, Rol::turquesaVerde};
    case UserRole::cocinero:
        return {Rol::naranjaFondo, Rol::naranjaTexto};
    default:
        return {Rol::superficieApagada, Rol::textoSecundario};
    }
}

// Draws a rounded pill with `texto` from `x` on the line at `y`; answers where the next one starts.
int pildora(QPainter* p, int x, int y, int limite, const QString& texto, Rol fondo, Rol tinta,
            std::optional<core::MaterialIcon> icono = std::nullopt) {
    // The painter keeps this font, and the pen and brush set below, after the pill is drawn.
    QFont f = p->font();
    f.setPixelSize(11);
    f.setWeight(QFont::DemiBold);
    p->setFont(f);
    const QFontMetrics fm(f);
    const int anchoIcono = icono ? 16 : 0;
    // Takes off 6 px of padding on both sides and 16 for an icon. With `x` 200, `limite` 300 and
    // an icon, 72 px remain for the text; at `x` 250 only 22 would, which is under the minimum, so
    // no pill is drawn.
    const int disponible = limite - x - 12 - anchoIcono;
    if (disponible < 24) {
        // Answering `limite` makes the later pills of the line fail the same test, so none follows
        // a skipped one.
        return limite;
    }
    const QString visible = fm.elidedText(texto, Qt::ElideRight, disponible);
    const QRect r(x, y, fm.horizontalAdvance(visible) + 12 + anchoIcono, 20);
    p->setPen(Qt::NoPen);
    p->setBrush(theme::color(fondo));
    p->drawRoundedRect(r, 10, 10);
    if (icono) {
        icono->paint(*p, QRectF(r.left() + 5, r.top() + 3, 14, 14), theme::color(tinta));
    }
    p->setPen(theme::color(tinta));
    p->drawText(r.adjusted(6 + anchoIcono, 0, -6, 0), Qt::AlignVCenter | Qt::AlignLeft, visible);
    // `right()` is the last pixel inside the pill, so the gap is 5 px.
    return r.right() + 6;
}

} // namespace

void EmpleadosListaModel::setDatos(std::vector<domain::Empleado> lista,
                                   const std::vector<domain::EstacionCocina>& cocinas,
                                   const std::vector<domain::EstacionCaja>& cajas,
                                   const std::optional<QString>& idOperador, bool cajaAbierta, const QDateTime& ahora) {
    ordenarPlantilla(lista);
    // The reset makes views drop their indexes. Pointers handed out earlier by `fila()` end here
    // too.
    beginResetModel();
    _filas.clear();
    _filas.reserve(lista.size());
    for (auto& e : lista) {
        Fila f;
        // Everything read from `e` has to come before it is moved into `f.empleado`.
        f.insignias = insigniasEmpleado(e, cocinas, cajas);
        // Fixed at `ahora`; the dot does not change until the next `setDatos`.
        f.enTurno = e.estaEnTurno(ahora, cajaAbierta);
        f.propia = idOperador && *idOperador == e.id;
        f.empleado = std::move(e);
        _filas.push_back(std::move(f));
    }
    endResetModel();
}

int EmpleadosListaModel::rowCount(const QModelIndex& parent) const {
    // The extra row is the create tile: three employees give four rows, an empty list gives one. A
    // valid parent has no children because the list is flat.
    return parent.isValid() ? 0 : static_cast<int>(_filas.size()) + 1;
}

QVariant EmpleadosListaModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        return esCrear(index.row()) ? QStringLiteral("Crear empleado") : _filas.at(index.row()).empleado.nombre;
    }
    return {};
}

const EmpleadosListaModel::Fila* EmpleadosListaModel::fila(int fila) const {
    // Null for the create row as well as for rows out of range.
    return fila >= 0 && fila < static_cast<int>(_filas.size()) ? &_filas.at(fila) : nullptr;
}

QSize EmpleadoCardDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    return {_ancho, kAltoCelda};
}

QRect EmpleadoCardDelegate::rectInterruptor(const QRect& celda) {
    // A cell spanning x 1 to 318 puts the switch's left edge at 318 - 58 = 260.
    return {celda.right() - 14 - 44, celda.center().y() - 13, 44, 26};
}

QString EmpleadoCardDelegate::tooltipInterruptor(const EmpleadosListaModel::Fila& fila) {
    // Tested first, so the operator's own row gives the reason whatever its access state.
    if (fila.propia) {
        return QStringLiteral("No puedes desactivar tu propia sesión");
    }
    return fila.empleado.estadoAcceso ? QStringLiteral("Desactivar acceso") : QStringLiteral("Activar acceso");
}

void EmpleadoCardDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // The cast needs this model itself; with a proxy in between nothing would be painted.
    const auto* modelo = qobject_cast<const EmpleadosListaModel*>(index.model());
    if (!modelo) {
        return;
    }
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const QRect celda = option.rect.adjusted(1, 1, -1, -1);
    // Has to come before the `fila()` result is dereferenced below, which is null for this row.
    if (modelo->esCrear(index.row())) {
        QPen borde(theme::color(Rol::primarioBorde), 1.5, Qt::DashLine);
        p->setPen(borde);
        p->setBrush(theme::color(Rol::primarioFondo));
        p->drawRoundedRect(celda, 12, 12);
        QFont f = option.font;
        f.setPixelSize(15);
        f.setWeight(QFont::DemiBold);
        p->setFont(f);
        const QString texto = QStringLiteral("Crear empleado");
        // 26 is the 20 px icon plus a 6 px gap before the text.
        const int ancho = QFontMetrics(f).horizontalAdvance(texto) + 26;
        const QRect centro(celda.center().x() - ancho / 2, celda.top(), ancho, celda.height());
        core::MaterialIcon("person_add")
            .paint(*p, QRectF(centro.left(), celda.center().y() - 10, 20, 20), theme::color(Rol::primario));
        p->setPen(theme::color(Rol::primario));
        p->drawText(centro.adjusted(26, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, texto);
        p->restore();
        return;
    }
    const auto* fila = modelo->fila(index.row());
    const auto& e = fila->empleado;
    // Dims the card of an employee without access; the switch sets its own opacity later and is
    // not dimmed with it.
    p->setOpacity(e.estadoAcceso ? 1.0 : 0.58);
    p->setPen(QPen(theme::color(Rol::borde), 1));
    p->setBrush(theme::color(Rol::superficie));
    p->drawRoundedRect(celda, 12, 12);

    // Avatar and the on-shift dot.
    const Aspecto a = avatarDe(e.rol);
    const QRect avatar(celda.left() + 14, celda.center().y() - 22, 44, 44);
    p->setPen(Qt::NoPen);
    p->setBrush(theme::color(a.fondo));
    p->drawEllipse(avatar);
    a.icono.paint(*p, QRectF(avatar.adjusted(11, 11, -11, -11)), theme::color(a.tinta));
    const QRect punto(avatar.right() - 11, avatar.bottom() - 11, 12, 12);
    // A disc 2 px larger on each side, in the card's colour, separates the dot from the avatar.
    p->setBrush(theme::color(Rol::superficie));
    p->drawEllipse(punto.adjusted(-2, -2, 2, 2));
    p->setBrush(theme::color(fila->enTurno ? Rol::exito : Rol::textoTenue));
    p->drawEllipse(punto);

    const QRect interruptor = rectInterruptor(celda);
    const int izquierda = avatar.right() + 12;
    const int limite = interruptor.left() - 10;

    // Name and role chips.
    QFont nombreFont = option.font;
    nombreFont.setPixelSize(15);
    nombreFont.setWeight(QFont::Bold);
    p->setFont(nombreFont);
    const QFontMetrics fm(nombreFont);
    const auto roles = e.rolesAsignados();
    // The name gets at most half the line, but no less than 60 px as its cap, so that chips find
    // room. In a 320 px cell the line runs from 70 to 250, which caps the name at 90.
    const int anchoNombre = std::min(fm.horizontalAdvance(e.nombre) + 4, std::max(60, (limite - izquierda) / 2));
    const int lineaNombre = celda.top() + 16;
    p->setPen(theme::color(Rol::textoPrincipal));
    p->drawText(QRect(izquierda, lineaNombre, anchoNombre, 22), Qt::AlignVCenter | Qt::AlignLeft,
                fm.elidedText(e.nombre, Qt::ElideRight, anchoNombre));
    int x = izquierda + anchoNombre + 8;
    for (UserRole r : roles) {
        const auto [fondo, tinta] = chipDe(r);
        const QString etiqueta = r == UserRole::admin ? QStringLiteral("Administrador") : domain::displayLabel(r);
        x = pildora(p, x, lineaNombre + 1, limite, etiqueta, fondo, tinta);
    }

    // Badges.
    const auto& b = fila->insignias;
    x = izquierda;
    const int lineaInsignias = lineaNombre + 30;
    if (!b.cocina.isEmpty()) {
        x = pildora(p, x, lineaInsignias, limite, b.cocina, Rol::avisoFondo, Rol::avisoTexto,
                    b.cocinaEsImpresora ? core::MaterialIcon("print") : core::MaterialIcon("soup_kitchen"));
    }
    if (!b.caja.isEmpty()) {
        x = pildora(p, x, lineaInsignias, limite, b.caja, Rol::primarioFondo, Rol::indigo,
                    core::MaterialIcon("point_of_sale"));
    }
    if (!b.catalogo.isEmpty()) {
        x = pildora(p, x, lineaInsignias, limite, b.catalogo, Rol::exitoFondo, Rol::exitoTexto,
                    core::MaterialIcon("restaurant_menu"));
    }
    if (!b.telefono.isEmpty()) {
        pildora(p, x, lineaInsignias, limite, b.telefono, Rol::superficieApagada, Rol::textoSecundario,
                core::MaterialIcon("phone"));
    }

    // Access switch; the operator's own one is drawn disabled.
    const bool activo = e.estadoAcceso;
    p->setOpacity(fila->propia ? 0.45 : 1.0);
    p->setBrush(theme::color(activo ? Rol::exito : Rol::bordeFuerte));
    p->drawRoundedRect(interruptor, 13, 13);
    const int lado = interruptor.height() - 6;
    // The knob is 20 px wide with a 3 px inset. For a switch at x 260 to 303 it starts at 280 when
    // on and at 263 when off.
    const QRect perilla(activo ? interruptor.right() - 3 - lado : interruptor.left() + 3, interruptor.top() + 3, lado,
                        lado);
    p->setBrush(theme::color(Rol::superficie));
    p->drawEllipse(perilla);
    p->restore();
}

bool EmpleadoCardDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) {
    const auto* modelo = qobject_cast<const EmpleadosListaModel*>(index.model());
    const auto* fila = modelo ? modelo->fila(index.row()) : nullptr;
    if (fila && rectInterruptor(option.rect.adjusted(1, 1, -1, -1)).contains(event->pos())) {
        QToolTip::showText(event->globalPos(), tooltipInterruptor(*fila), view);
        return true;
    }
    QToolTip::hideText();
    // True in both cases, so the view does not go on to its default help handling.
    return true;
}

} // namespace korvel::ui
