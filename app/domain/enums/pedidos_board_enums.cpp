#include "app/domain/enums/pedidos_board_enums.h"

#include "app/domain/enums/wire_enum_table.h"

namespace korvel::domain {

namespace {
// Stored by member name: the wire string is the name.
constexpr std::array<WireEnumEntry<PedidosTab>, 11> kTabs{{
    {PedidosTab::todos, u"todos", u"todos"},
    {PedidosTab::local, u"local", u"local"},
    {PedidosTab::llevar, u"llevar", u"llevar"},
    {PedidosTab::agenda, u"agenda", u"agenda"},
    {PedidosTab::mesas, u"mesas", u"mesas"},
    {PedidosTab::envios, u"envios", u"envios"},
    {PedidosTab::paraLlevar, u"paraLlevar", u"paraLlevar"},
    {PedidosTab::mostrador, u"mostrador", u"mostrador"},
    {PedidosTab::pendientes, u"pendientes", u"pendientes"},
    {PedidosTab::porCobrar, u"porCobrar", u"porCobrar"},
    {PedidosTab::completados, u"completados", u"completados"},
}};

constexpr std::array<WireEnumEntry<SubFiltroModalidad>, 6> kSubFiltros{{
    {SubFiltroModalidad::todos, u"todos", u"todos"},
    {SubFiltroModalidad::mostrador, u"mostrador", u"mostrador"},
    {SubFiltroModalidad::mesas, u"mesas", u"mesas"},
    {SubFiltroModalidad::envio, u"envio", u"envio"},
    {SubFiltroModalidad::retiro, u"retiro", u"retiro"},
    {SubFiltroModalidad::hoy, u"hoy", u"hoy"},
}};

constexpr std::array<WireEnumEntry<FiltroGiroColumna>, 5> kGiros{{
    {FiltroGiroColumna::todos, u"todos", u"todos"},
    {FiltroGiroColumna::productos, u"productos", u"productos"},
    {FiltroGiroColumna::autolavado, u"autolavado", u"autolavado"},
    {FiltroGiroColumna::barberia, u"barberia", u"barberia"},
    {FiltroGiroColumna::aGranel, u"aGranel", u"aGranel"},
}};
} // namespace

QString name(PedidosTab value) {
    return nameOf(kTabs, value);
}

QString name(SubFiltroModalidad value) {
    return nameOf(kSubFiltros, value);
}

QString name(FiltroGiroColumna value) {
    return nameOf(kGiros, value);
}

std::optional<PedidosTab> pedidosTabFromName(const QString& name) {
    return findByName(kTabs, name);
}

std::optional<SubFiltroModalidad> subFiltroModalidadFromName(const QString& name) {
    return findByName(kSubFiltros, name);
}

std::optional<FiltroGiroColumna> filtroGiroColumnaFromName(const QString& name) {
    return findByName(kGiros, name);
}

} // namespace korvel::domain
