/*
 * Edits the default percentage split among business groups, with one text field per group, and
 * saves it only when the sum is valid. The fields are the working state: refrescar creates them
 * from the settings once they are ready, and later refreshes leave their text alone. _campos keeps
 * each field by group id, while _ordenGrupos says which groups are listed now and in what order.
 * Typing, the even split and refreshes end in recalcular, which derives the sum label, the warning
 * and the save button from the texts. guardar reads those same texts to build the template.
 */
#include "app/presentation/screens/erp/ajustes/seccion_prorrateo_predeterminado.h"

#include "app/core/theme/theme_roles.h"
#include "app/presentation/providers/erp_configuracion_provider.h"
#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/screens/erp/ajustes/kit_ajustes_erp.h"
#include "app/presentation/screens/erp/ajustes/reglas_prorrateo.h"
#include "app/presentation/screens/erp/widgets/consola_kit.h"
#include "app/presentation/widgets/filtro_monto.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <climits>

namespace korvel::ui::erp {

using theme::Rol;

namespace {

// A group absent from the template counts as 0, which matches guardar, where zero shares are left
// out.
double porcentajeGuardado(const ErpConfiguracionProvider& configuracion, const QString& idGrupo) {
    const auto& c = configuracion.configuracion();
    if (!c) {
        return 0.0;
    }
    for (const auto& [id, porcentaje] : c->prorrateoPredeterminado) {
        if (id == idGrupo) {
            return porcentaje;
        }
    }
    return 0.0;
}

// A style sheet rule that selects on a dynamic property is not applied again when the property
// changes, so the widget has to be polished anew.
void repulir(QWidget* w) {
    w->style()->unpolish(w);
    w->style()->polish(w);
}

} // namespace

SeccionProrrateoPredeterminado::SeccionProrrateoPredeterminado(ServiciosAjustesErp servicios, QWidget* parent)
    : QFrame(parent), _s(std::move(servicios)) {
    setObjectName(QStringLiteral("SeccionProrrateoPredeterminado"));
    auto* v = tarjetaSeccionAjustes(this, "pie_chart", QStringLiteral("Plantilla de Prorrateo Global"),
                                    QStringLiteral("Distribución porcentual por defecto para gastos compartidos"));
    _sinGrupos =
        textoConsola(QStringLiteral("Aún no has creado Cuentas o Grupos de Negocio para configurar el prorrateo."), 13);
    _sinGrupos->setObjectName(QStringLiteral("sinGrupos"));
    v->addWidget(_sinGrupos);

    _editor = new QWidget;
    _editor->setObjectName(QStringLiteral("editorProrrateo"));
    auto* e = new QVBoxLayout(_editor);
    e->setContentsMargins(0, 0, 0, 0);
    e->setSpacing(10);
    auto* cabecera = new QHBoxLayout;
    cabecera->setSpacing(6);
    _suma = tituloConsola(QString(), 14);
    _suma->setObjectName(QStringLiteral("sumaProrrateo"));
    // Room for any usual sum, so the header does not shift while the user types.
    _suma->setMinimumWidth(_suma->fontMetrics().horizontalAdvance(QStringLiteral("Suma: 999.9%")) + 4);
    cabecera->addWidget(_suma);
    _aviso = new QLabel;
    _aviso->setObjectName(QStringLiteral("avisoSuma"));
    _aviso->setPixmap(core::MaterialIcon("warning").pixmap(18, theme::color(Rol::peligro)));
    _aviso->setToolTip(QStringLiteral("La suma de porcentajes debe ser exactamente 100%"));
    cabecera->addWidget(_aviso);
    cabecera->addStretch(1);
    _equitativo = new QPushButton(QStringLiteral("Equitativo"));
    _equitativo->setObjectName(QStringLiteral("equitativo"));
    _equitativo->setProperty("consola", QStringLiteral("secundario"));
    _equitativo->setCursor(Qt::PointingHandCursor);
    connect(_equitativo, &QPushButton::clicked, this, &SeccionProrrateoPredeterminado::repartirEquitativo);
    cabecera->addWidget(_equitativo);
    e->addLayout(cabecera);
    _filas = new QVBoxLayout;
    _filas->setSpacing(8);
    e->addLayout(_filas);
    _guardar =
        botonPrincipalConsola(QStringLiteral("Guardar Plantilla de Prorrateo"), QStringLiteral("guardarProrrateo"));
    connect(_guardar, &QPushButton::clicked, this, &SeccionProrrateoPredeterminado::guardar);
    e->addWidget(_guardar);
    v->addWidget(_editor);

    // Connected once the widgets exist, because refrescar touches them. The direct call below
    // covers settings that were loaded before this section was built.
    connect(_s.configuracion.get(), &ErpConfiguracionProvider::changed, this,
            &SeccionProrrateoPredeterminado::refrescar);
    connect(_s.erp.get(), &ErpProvider::changed, this, &SeccionProrrateoPredeterminado::refrescar);
    refrescar();
}

void SeccionProrrateoPredeterminado::refrescar() {
    // The first fill waits for the settings, or for their load to have failed.
    _vioCarga = _vioCarga || _s.configuracion->isLoading();
    // Ready means that settings are held, or that a load was seen and has ended. In the second
    // case the fields start from 0. If no load has been seen yet, the section keeps waiting.
    const bool listo = _s.configuracion->configuracion() || (_vioCarga && !_s.configuracion->isLoading());
    if (!listo) {
        // No field is created while waiting: it would take 0 as its text and not be refilled when
        // the settings arrive. Until then just the "no groups" message can show.
        _sinGrupos->setVisible(_s.erp->grupos().empty());
        _editor->setVisible(false);
        return;
    }
    QStringList orden;
    QStringList firma;
    for (const domain::GrupoNegocio& g : _s.erp->grupos()) {
        orden << g.idGrupo;
        // The signature includes the name, so a rename also rebuilds the rows. The separator keeps
        // id "a" with name "bc" distinct from id "ab" with name "c".
        firma << g.idGrupo + u'\x1f' + g.nombre;
        // Only a group without a field gets one, which is what preserves typed text. The field of
        // a group that disappears stays in the map, hidden, and returns with its text if the group
        // comes back.
        if (!_campos.contains(g.idGrupo)) {
            // A share keeps any decimals; a comma reads as the point.
            auto* campo = new CampoMonto(nullptr, INT_MAX);
            campo->setComa(ComaMonto::puntoDecimal);
            campo->setText(textoPorcentajeGuardado(porcentajeGuardado(*_s.configuracion, g.idGrupo)));
            campo->setObjectName(QStringLiteral("porcentaje_") + g.idGrupo);
            campo->setAlignment(Qt::AlignCenter);
            campo->setFixedWidth(96);
            campo->setAccessibleName(g.nombre);
            // textEdited is raised by user edits but not by setText, so code that fills fields
            // must call recalcular itself.
            connect(campo, &QLineEdit::textEdited, this, &SeccionProrrateoPredeterminado::recalcular);
            _campos.emplace(g.idGrupo, campo);
        }
    }
    // Set before recalcular, which reads the fields through this list. By now each id in it has an
    // entry in _campos, as the at() lookups require.
    _ordenGrupos = orden;
    if (firma != _firmaGrupos) {
        _firmaGrupos = firma;
        reconstruirFilas();
    }
    _sinGrupos->setVisible(orden.isEmpty());
    _editor->setVisible(!orden.isEmpty());
    recalcular();
}

void SeccionProrrateoPredeterminado::sinCarga() {
    // Stands in for a load that was seen, so refrescar can pass its ready check without settings,
    // provided no load is running.
    _vioCarga = true;
    refrescar();
}

void SeccionProrrateoPredeterminado::reconstruirFilas() {
    // Rows are rebuilt only when the group list changed; the fields move into the new rows as they are.
    for (auto& [id, campo] : _campos) {
        // The fields must leave their old rows first: a row deletes its children, and _campos
        // would be left with dangling pointers.
        campo->setParent(this);
        campo->hide();
    }
    while (QLayoutItem* item = _filas->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // Deleting the layout item does not delete its widget, so the row is released
            // separately, once control returns to the event loop.
            w->deleteLater();
        }
        delete item;
    }
    for (const domain::GrupoNegocio& g : _s.erp->grupos()) {
        auto* fila = new QWidget;
        fila->setObjectName(QStringLiteral("filaGrupo_") + g.idGrupo);
        auto* h = new QHBoxLayout(fila);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(10);
        auto* punto = new QLabel;
        punto->setPixmap(core::MaterialIcon("circle").pixmap(12, theme::color(Rol::primarioClaro)));
        h->addWidget(punto);
        auto* nombre = textoConsola(QString(), 14, false);
        nombre->setWordWrap(false);
        // The name is cut to 360 pixels, measured with the label's own font; the tooltip keeps it
        // whole.
        nombre->setText(nombre->fontMetrics().elidedText(g.nombre, Qt::ElideRight, 360));
        nombre->setToolTip(g.nombre);
        h->addWidget(nombre, 1);
        QLineEdit* campo = _campos.at(g.idGrupo);
        campo->setParent(fila);
        h->addWidget(campo);
        // Changing the parent hides a widget, so the field has to be shown again.
        campo->show();
        h->addWidget(textoConsola(QStringLiteral("%"), 14, false));
        _filas->addWidget(fila);
    }
}

QStringList SeccionProrrateoPredeterminado::textos() const {
    QStringList t;
    for (const QString& id : _ordenGrupos) {
        t << _campos.at(id)->text();
    }
    return t;
}

// Adds integer units rather than doubles, so shares with decimals gather no binary rounding error
// before the validity check.
qint64 SeccionProrrateoPredeterminado::suma() const {
    return sumaMillonesimas(textos());
}

void SeccionProrrateoPredeterminado::recalcular() {
    const qint64 s = suma();
    const bool valida = plantillaValida(s);
    _suma->setText(QStringLiteral("Suma: ") + textoUnDecimal(s) + u'%');
    // Zero is tested first and gets its own style value, whatever the validity check says. The
    // warning and the button follow validity alone.
    _suma->setProperty("suma", s == 0   ? QStringLiteral("cero")
                               : valida ? QStringLiteral("valida")
                                        : QStringLiteral("invalida"));
    repulir(_suma);
    _aviso->setVisible(!valida);
    // The button also depends on _guardando, so recalcular has to run after each change of that
    // flag.
    _guardar->setEnabled(valida && !_guardando);
}

void SeccionProrrateoPredeterminado::repartirEquitativo() {
    // The split comes as texts by position: text i goes to the field of group i in _ordenGrupos.
    const QStringList reparto = repartoEquitativo(static_cast<int>(_ordenGrupos.size()));
    for (qsizetype i = 0; i < reparto.size(); ++i) {
        _campos.at(_ordenGrupos.at(i))->setText(reparto.at(i));
    }
    recalcular();
}

void SeccionProrrateoPredeterminado::guardar() {
    // Checked here as well as on the button, since this method is public. A second call during a
    // save does nothing.
    if (!plantillaValida(suma()) || _guardando) {
        return;
    }
    domain::PlantillaProrrateo plantilla;
    for (const QString& id : _ordenGrupos) {
        const qint64 m = leerMillonesimas(_campos.at(id)->text());
        if (m > 0) {
            // Converts the integer units back to a percentage, the form in which
            // porcentajeGuardado reads it.
            plantilla.emplace_back(id, static_cast<double>(m) / kMillonesimasPorCiento);
        }
    }
    // Raised before the save starts, and lowered in the callback whether it succeeds or fails, so
    // the button becomes available again.
    _guardando = true;
    recalcular();
    alGuardar(this, _s.configuracion->actualizarProrrateo(plantilla), [this](const QString& error) {
        _guardando = false;
        recalcular();
        if (!error.isEmpty()) {
            // The typed shares stay in the fields after a failure, so the user can try again
            // without entering them anew.
            SnackBar::show(this, QStringLiteral("Error al guardar: ") + error, SnackBar::Kind::error);
            return;
        }
        SnackBar::show(this, QStringLiteral("Plantilla de prorrateo guardada correctamente."), SnackBar::Kind::success,
                       2000);
    });
}

} // namespace korvel::ui::erp
