/*
 * Builds one scrolling tab of the ledger dashboard and fills it from the provider's state. The
 * constructor lays out the widgets once; refrescar then replaces texts, rows and donut data in
 * place, so it can run again after a ledger change. filaCategoria and filaMovimiento turn a domain
 * object into a painted row. The tab keeps its own categories and entries in row order, because a
 * row reports a tap just by its index, which is turned back into the object and emitted as a
 * signal.
 */
#include "app/presentation/screens/erp/dashboard/dashboard_tab_content.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/erp_icon_helper.h"
#include "app/core/utils/formatters.h"
#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/screens/erp/widgets/consola_kit.h"
#include "app/presentation/screens/erp/widgets/erp_donut_chart.h"

#include <QHash>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

namespace korvel::ui::erp {

using theme::Rol;

namespace {

QLabel* encabezado(const QString& texto, const QString& nombre) {
    auto* l = tituloConsola(texto, 15);
    l->setObjectName(nombre);
    l->setContentsMargins(4, 12, 0, 4);
    return l;
}

// Converts to local time first, so day, month and hour belong to the same local moment. The 5th at
// 9:07 gives "05", the short month name and "09:07".
QString fechaCorta(const QDateTime& fecha) {
    const QDateTime local = fecha.toLocalTime();
    return QStringLiteral("%1 %2, %3")
        .arg(local.date().day(), 2, 10, QLatin1Char('0'))
        .arg(core::shortMonthName(local.date().month()), local.time().toString(QStringLiteral("HH:mm")));
}

} // namespace

FilaErp filaCategoria(const domain::ErpCategoria& categoria, double monto, double total) {
    FilaErp f;
    f.icono = core::ErpIconHelper::getIcon(categoria.icono);
    f.color = core::ErpIconHelper::parseColor(categoria.color);
    f.titulo = categoria.nombre;
    // The test avoids a division by zero and gives 0 for an empty period. lround rounds halves
    // away from zero: 25 of 200 is 12.5 and shows as 13. Each row rounds on its own, so the shares
    // need not add up to 100.
    const long porcentaje = total > 0 ? std::lround(monto * 100.0 / total) : 0;
    f.subtitulo = QStringLiteral("%1 %").arg(porcentaje);
    f.derecha = core::formatMoney(monto);
    f.colorDerecha = theme::color(monto > 0 ? Rol::textoInverso : Rol::textoApagado);
    f.flecha = true;
    return f;
}

FilaErp filaMovimiento(const domain::ErpTransaccion& t, const domain::ErpCategoria* categoria) {
    FilaErp f;
    // Null arrives both for an entry with no category id and for one whose id is not in the
    // ledger's category list.
    if (categoria != nullptr) {
        f.icono = core::ErpIconHelper::getIcon(categoria->icono);
        f.color = core::ErpIconHelper::parseColor(categoria->color);
        f.titulo = categoria->nombre;
    } else {
        f.icono = "receipt_long";
        f.color = theme::color(Rol::exito);
        f.titulo = t.esGasto() ? QStringLiteral("Gasto") : QStringLiteral("Ingreso");
    }
    f.subtitulo = fechaCorta(t.fecha);
    // The order matters: an entry that meets both tests gets just the first badge. With neither,
    // insignia stays empty and no badge is painted.
    if (t.tipoAsignacion == u"prorrateo") {
        f.insignia = QStringLiteral("Prorrateo");
        f.colorInsignia = theme::color(Rol::primarioClaro);
    } else if (t.esMatriz()) {
        f.insignia = QStringLiteral("Matriz");
        f.colorInsignia = theme::color(Rol::aviso);
    }
    f.derecha = (t.esGasto() ? QStringLiteral("-") : QStringLiteral("+")) + core::formatMoney(t.monto);
    f.colorDerecha = theme::color(t.esGasto() ? Rol::peligro : Rol::exito);
    return f;
}

DashboardTabContent::DashboardTabContent(QString tipo, ErpProvider* erp, QWidget* parent)
    : QScrollArea(parent), _tipo(std::move(tipo)), _erp(erp) {
    setObjectName(QStringLiteral("DashboardTabContent_") + _tipo);
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* cuerpo = new QWidget;
    cuerpo->setObjectName(QStringLiteral("cuerpoTab"));
    aplicarHojaConsola(cuerpo);
    // setStyleSheet replaces the whole sheet, so what aplicarHojaConsola left there is read back
    // and extended; the new rules alone would drop it.
    cuerpo->setStyleSheet(cuerpo->styleSheet() +
                          theme::hoja("#cuerpoTab { background: transparent; }"
                                      "QFrame#tarjetaResumen, QFrame#cajaVacia { background: @panelOscuro; "
                                      "border-radius: 16px; }"));
    setStyleSheet(theme::hoja("QScrollArea { background: transparent; border: none; }") +
                  core::AppTheme::scrollBarStyleSheet(true));
    viewport()->setAutoFillBackground(false);
    auto* col = new QVBoxLayout(cuerpo);
    col->setContentsMargins(16, 8, 16, 0);
    col->setSpacing(6);

    auto* tarjeta = new QFrame;
    tarjeta->setObjectName(QStringLiteral("tarjetaResumen"));
    auto* tcol = new QVBoxLayout(tarjeta);
    tcol->setContentsMargins(16, 14, 16, 16);
    tcol->setSpacing(10);
    _contexto = textoConsola({}, 13);
    _contexto->setObjectName(QStringLiteral("lineaContexto"));
    _contexto->setAlignment(Qt::AlignCenter);
    tcol->addWidget(_contexto);
    _cajaDona = new QVBoxLayout;
    tcol->addLayout(_cajaDona);
    col->addWidget(tarjeta);

    _tituloCategorias = encabezado(QStringLiteral("Distribución por Categorías"), QStringLiteral("tituloCategorias"));
    col->addWidget(_tituloCategorias);
    _categorias = new FilasErp;
    _categorias->setObjectName(QStringLiteral("filasCategorias"));
    col->addWidget(_categorias);
    // No member points to this frame: refrescar hides it as the parent of _vacio, so the label
    // must stay its direct child.
    auto* vacia = new QFrame;
    vacia->setObjectName(QStringLiteral("cajaVacia"));
    auto* vcol = new QVBoxLayout(vacia);
    vcol->setContentsMargins(16, 18, 16, 18);
    _vacio = textoConsola(QStringLiteral("No hay categorías de ") + _tipo + QStringLiteral(" configuradas."), 14);
    _vacio->setObjectName(QStringLiteral("sinCategorias"));
    _vacio->setAlignment(Qt::AlignCenter);
    vcol->addWidget(_vacio);
    col->addWidget(vacia);

    _tituloSalidas =
        encabezado(QStringLiteral("Salidas de Caja Agrupadas por Concepto"), QStringLiteral("tituloSalidas"));
    col->addWidget(_tituloSalidas);
    _salidas = new FilasErp;
    _salidas->setObjectName(QStringLiteral("filasSalidas"));
    col->addWidget(_salidas);

    _tituloRecientes = encabezado({}, QStringLiteral("tituloRecientes"));
    col->addWidget(_tituloRecientes);
    _recientes = new FilasErp;
    _recientes->setObjectName(QStringLiteral("filasRecientes"));
    col->addWidget(_recientes);
    // Room for the add button under the last row.
    col->addSpacing(96);
    col->addStretch(1);
    setWidget(cuerpo);

    // Row i was built from _mostradas[i] in the last refrescar, so the two must keep the same
    // order. The range check keeps an index that does not fit from reading past the end.
    connect(_categorias, &FilasErp::filaTocada, this, [this](int i) {
        if (i >= 0 && i < static_cast<int>(_mostradas.size())) {
            emit categoriaTocada(_mostradas[static_cast<std::size_t>(i)]);
        }
    });
    connect(_recientes, &FilasErp::filaTocada, this, [this](int i) {
        if (i >= 0 && i < static_cast<int>(_movimientos.size())) {
            emit transaccionTocada(_movimientos[static_cast<std::size_t>(i)]);
        }
    });
    refrescar();
}

// Replaces the whole content; nothing is merged with what was shown before. _mostradas must be
// filled before the donut and the category rows, which read it, and _movimientos before the recent
// rows. Once the provider is gone, the tab keeps its last content.
void DashboardTabContent::refrescar() {
    if (!_erp) {
        return;
    }
    const ErpEstado& e = _erp->estado();
    const bool gasto = _tipo == u"gasto";
    _contexto->setText(e.idGrupo() ? QStringLiteral("Cuenta: ") + e.nombreGrupoActivo()
                                   : QStringLiteral("Consolidado — Todos"));

    _mostradas.clear();
    for (auto& c : e.categoriasParaContextoActivo()) {
        // Keeps the top-level categories of this tab's kind. A parent id that is present but empty
        // counts as no parent.
        if (c.tipo == _tipo && (!c.idCategoriaPadre || c.idCategoriaPadre->isEmpty())) {
            _mostradas.push_back(std::move(c));
        }
    }
    const auto& montos = gasto ? e.montosPorCategoriaGastos() : e.montosPorCategoriaIngresos();
    const double total = gasto ? e.totalGastosPeriodo() : e.totalIngresosPeriodo();
    const QString etiqueta = gasto ? QStringLiteral("Total Egresos") : QStringLiteral("Total Ingresos");
    // Made on the first pass and reused later, so the layout receives it once. Without a provider
    // it is never made and dona() returns null.
    if (_dona == nullptr) {
        _dona = ErpDonutChart::fromCategorias(_mostradas, etiqueta, montos, total);
        _dona->setObjectName(QStringLiteral("donaDashboard"));
        _cajaDona->addWidget(_dona, 0, Qt::AlignHCenter);
    } else {
        _dona->setDatos(total, etiqueta, ErpDonutChart::segmentosDe(_mostradas, montos));
    }

    // Indexes the amounts by category id, so each row finds its own without a search. A shown
    // category that has no amount here gets 0.0 below, hence a dimmed row at 0 %.
    QHash<QString, double> porCategoria;
    porCategoria.reserve(static_cast<qsizetype>(montos.size()));
    for (const auto& [id, monto] : montos) {
        porCategoria.insert(id, monto);
    }
    std::vector<FilaErp> filas;
    filas.reserve(_mostradas.size());
    for (const auto& c : _mostradas) {
        filas.push_back(filaCategoria(c, porCategoria.value(c.idCategoriaErp, 0.0), total));
    }
    _categorias->setFilas(std::move(filas));
    const bool hayCategorias = !_mostradas.empty();
    _tituloCategorias->setVisible(hayCategorias);
    _categorias->setVisible(hayCategorias);
    _vacio->parentWidget()->setVisible(!hayCategorias);

    std::vector<FilaErp> salidas;
    if (gasto) {
        for (const auto& s : e.salidasCajaAgrupadasPorConcepto()) {
            FilaErp f;
            f.icono = "outbox";
            f.color = theme::color(Rol::aviso);
            f.titulo = s.concepto;
            f.subtitulo =
                QStringLiteral("%1 %2")
                    .arg(s.cantidad)
                    .arg(s.cantidad == 1 ? QStringLiteral("salida registrada") : QStringLiteral("salidas registradas"));
            f.derecha = core::formatMoney(s.total);
            f.colorDerecha = theme::color(Rol::aviso);
            salidas.push_back(std::move(f));
        }
    }
    // Both visibility calls read the vector before it is moved into setFilas; after the move its
    // content can't be relied on.
    _tituloSalidas->setVisible(!salidas.empty());
    _salidas->setVisible(!salidas.empty());
    _salidas->setFilas(std::move(salidas));

    const auto& entradas = gasto ? e.transaccionesGastos() : e.transaccionesIngresos();
    // Takes the first entries in the order the provider gives; nothing is sorted here. With 40
    // entries 15 are copied, with 3 all 3: min keeps the end iterator inside the list.
    _movimientos.assign(entradas.begin(),
                        entradas.begin() + std::min<std::ptrdiff_t>(kRecientes, std::ssize(entradas)));
    // Built from the full category list, not from _mostradas, so an entry in a subcategory can
    // still find its name and icon. On a repeated id the first category wins. The pointers lead
    // into the list and are used only during this call.
    QHash<QString, const domain::ErpCategoria*> todas;
    todas.reserve(static_cast<qsizetype>(e.categorias().size()));
    for (const auto& c : e.categorias()) {
        if (!todas.contains(c.idCategoriaErp)) {
            todas.insert(c.idCategoriaErp, &c);
        }
    }
    std::vector<FilaErp> recientes;
    recientes.reserve(_movimientos.size());
    for (const auto& t : _movimientos) {
        recientes.push_back(filaMovimiento(t, t.idCategoriaErp ? todas.value(*t.idCategoriaErp, nullptr) : nullptr));
    }
    _recientes->setFilas(std::move(recientes));
    // Counts the whole list, not the rows shown: 40 entries read "(40)" above 15 rows.
    _tituloRecientes->setText(QStringLiteral("Movimientos Recientes (%1)").arg(entradas.size()));
    _tituloRecientes->setVisible(!entradas.empty());
    _recientes->setVisible(!entradas.empty());
}

} // namespace korvel::ui::erp
