#include "app/domain/enums/pedidos_tab.h"

#include <array>

namespace korvel::domain {

namespace {

template <typename Enum>
struct Miembro {
    Enum valor;
    const char16_t* nombre;
    const char16_t* etiqueta;
};

constexpr std::array<Miembro<PedidosTab>, 11> kTabs{{
    {PedidosTab::todos, u"todos", u"Todos"},
    {PedidosTab::local, u"local", u"Local"},
    {PedidosTab::llevar, u"llevar", u"Llevar"},
    {PedidosTab::agenda, u"agenda", u"Agenda"},
    {PedidosTab::mesas, u"mesas", u"Mesas"},
    {PedidosTab::envios, u"envios", u"Repartidor / Envíos"},
    {PedidosTab::paraLlevar, u"paraLlevar", u"Pasa a recoger"},
    {PedidosTab::mostrador, u"mostrador", u"Mostrador"},
    {PedidosTab::pendientes, u"pendientes", u"Pendientes"},
    {PedidosTab::porCobrar, u"porCobrar", u"Por cobrar"},
    {PedidosTab::completados, u"completados", u"Completados"},
}};

constexpr std::array<Miembro<SubFiltroModalidad>, 6> kSubFiltros{{
    {SubFiltroModalidad::todos, u"todos", u"Todos"},
    {SubFiltroModalidad::mostrador, u"mostrador", u"Mostrador"},
    {SubFiltroModalidad::mesas, u"mesas", u"Mesas"},
    {SubFiltroModalidad::envio, u"envio", u"Envío"},
    {SubFiltroModalidad::retiro, u"retiro", u"Retiro"},
    {SubFiltroModalidad::hoy, u"hoy", u"Hoy"},
}};

constexpr std::array<Miembro<FiltroGiroColumna>, 5> kGiros{{
    {FiltroGiroColumna::todos, u"todos", u"Todos"},
    {FiltroGiroColumna::productos, u"productos", u"Productos"},
    {FiltroGiroColumna::autolavado, u"autolavado", u"Autolavado"},
    {FiltroGiroColumna::barberia, u"barberia", u"Barbería"},
    {FiltroGiroColumna::aGranel, u"aGranel", u"A granel"},
}};

// The tables list the members in declaration order, so the index is the member.
template <typename Enum, std::size_t N>
const Miembro<Enum>& miembro(const std::array<Miembro<Enum>, N>& tabla, Enum valor) {
    return tabla.at(static_cast<std::size_t>(valor));
}

template <typename Enum, std::size_t N>
std::optional<Enum> buscar(const std::array<Miembro<Enum>, N>& tabla, const QString& text) {
    for (const Miembro<Enum>& m : tabla) {
        if (text == QStringView(m.nombre)) {
            return m.valor;
        }
    }
    return std::nullopt;
}

} // namespace

QString toWire(PedidosTab value) {
    return QString::fromUtf16(miembro(kTabs, value).nombre);
}
QString toWire(SubFiltroModalidad value) {
    return QString::fromUtf16(miembro(kSubFiltros, value).nombre);
}
QString toWire(FiltroGiroColumna value) {
    return QString::fromUtf16(miembro(kGiros, value).nombre);
}

std::optional<PedidosTab> pedidosTabFromWire(const QString& text) {
    return buscar(kTabs, text);
}
std::optional<SubFiltroModalidad> subFiltroModalidadFromWire(const QString& text) {
    return buscar(kSubFiltros, text);
}
std::optional<FiltroGiroColumna> filtroGiroColumnaFromWire(const QString& text) {
    return buscar(kGiros, text);
}

QString etiqueta(PedidosTab value) {
    return QString::fromUtf16(miembro(kTabs, value).etiqueta);
}
QString etiqueta(SubFiltroModalidad value) {
    return QString::fromUtf16(miembro(kSubFiltros, value).etiqueta);
}
QString etiqueta(FiltroGiroColumna value) {
    return QString::fromUtf16(miembro(kGiros, value).etiqueta);
}

} // namespace korvel::domain
