/*
 * A save button that mirrors the form's status, together with the whole flow that follows a click.
 * ejecutarGuardado() works from its arguments alone: it saves the form, brings the catalogue up to
 * date, warns if no kitchen station would receive the product, and then opens the preview or
 * closes the page. Most of this runs after asynchronous calls, so the window and the form are held
 * through QPointers and checked again at each stage.
 */
#include "app/presentation/screens/catalogo/widgets/producto_save_fab.h"

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_styles.h"
#include "app/domain/services/cobertura_cocina_helper.h"
#include "app/presentation/providers/catalogo/producto_form_provider.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/providers/empleados_provider.h"
#include "app/presentation/providers/modulos_provider.h"
#include "app/presentation/providers/printers_provider.h"
#include "app/presentation/screens/mesas/hoja_opciones.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QPointer>

namespace korvel::ui {

ProductoSaveFab::ProductoSaveFab(ProductoFormProvider* form, ProductoFormServicios servicios, bool editando,
                                 bool vistaPrevia, std::function<void()> cerrar, QWidget* parent)
    : QPushButton(parent), _form(form), _servicios(std::move(servicios)), _editando(editando),
      _vistaPrevia(vistaPrevia), _cerrar(std::move(cerrar)) {
    setObjectName(QStringLiteral("ProductoSaveFab"));
    setMinimumHeight(52);
    setCursor(Qt::PointingHandCursor);
    theme::aplicarEstilo(this, theme::Estilo::botonPrimario);
    // window() is evaluated on each click, because at construction the button may not have been
    // placed in its final window yet. The empty argument means that nothing has to run before the
    // save.
    connect(this, &QPushButton::clicked, this,
            [this] { ejecutarGuardado(window(), _form, _servicios, _editando, {}, _vistaPrevia, _cerrar); });
    connect(_form, &ProductoFormProvider::changed, this, &ProductoSaveFab::actualizar);
    actualizar();
}

// Only text and icon change here; the button stays enabled while uploading or saving, and a click
// during that time is met by the ocupado() check in ejecutarGuardado().
void ProductoSaveFab::actualizar() {
    switch (_form->status()) {
    case ProductoFormProvider::Status::uploading:
        setText(QStringLiteral("Subiendo imagen…"));
        setIcon(core::MaterialIcon("hourglass_top").icon(20, theme::color(theme::Rol::textoInverso)));
        return;
    case ProductoFormProvider::Status::saving:
        setText(QStringLiteral("Guardando…"));
        setIcon(core::MaterialIcon("hourglass_top").icon(20, theme::color(theme::Rol::textoInverso)));
        return;
    default:
        setText(_editando ? QStringLiteral("Guardar cambios") : QStringLiteral("Guardar y vista previa"));
        setIcon((_editando ? core::MaterialIcon("save") : core::MaterialIcon("visibility"))
                    .icon(20, theme::color(theme::Rol::textoInverso)));
    }
}

// Returns nullopt when the product is covered. Services that are absent are tolerated: their
// stations, staff or rules keep their initial values and the check runs with those.
std::optional<QString> ProductoSaveFab::avisoCobertura(const ProductoFormServicios& s,
                                                       const domain::Producto& producto) {
    domain::ReglasCobertura reglas;
    std::vector<domain::EstacionCocina> cocinas;
    if (s.printers) {
        cocinas = s.printers->cocinas();
        reglas.modoCocinaGeneral = s.printers->modoCocinaGeneral();
        reglas.hayImpresorasGeneralesActivas = !s.printers->impresorasActivasCocinaGeneralSucursal().empty();
    }
    if (s.modulos) {
        reglas.permiteImprimirComandas = s.modulos->configuracion().permiteImprimirComandas();
        reglas.permiteKdsDigital = s.modulos->configuracion().permiteKdsDigital();
    }
    const auto empleados = s.empleados ? s.empleados->empleados() : std::vector<domain::Empleado>{};
    if (domain::CoberturaCocinaHelper::productoTieneCocinaAsignada(cocinas, empleados, reglas, producto)) {
        return std::nullopt;
    }
    // When printing of kitchen orders is allowed, the warning speaks of printing, even if the
    // digital screens are allowed too; the KDS text is used only when printing is not.
    return QStringLiteral("Aviso: \"") + producto.nombre + QLatin1Char('"') +
           (reglas.permiteImprimirComandas
                ? QStringLiteral(" no se imprimirá en cocina porque ninguna estación lo tiene asignado. Actívalo en "
                                 "Ajustes > Cocinas.")
                : QStringLiteral(" no aparecerá en cocina porque ninguna estación KDS lo tiene asignado. Actívalo en "
                                 "Ajustes > Cocinas."));
}

void ProductoSaveFab::ejecutarGuardado(QWidget* pantalla, ProductoFormProvider* form,
                                       const ProductoFormServicios& servicios, bool editando,
                                       std::function<void()> antes, bool vistaPrevia, std::function<void()> cerrar) {
    if (form->ocupado()) {
        return;
    }
    // The save ends later, when the page may already be closed; these pointers turn null in that
    // case. The callbacks also capture servicios by value, since the caller's reference need not
    // live that long.
    QPointer<QWidget> vivo(pantalla);
    QPointer<ProductoFormProvider> f(form);
    const auto mostrarFallo = [vivo, f](const QString& propio) {
        if (!vivo) {
            return;
        }
        // The form's own error message takes precedence, and the text passed in is used only when
        // the form has none or is gone.
        const QString texto = f && f->errorMessage() ? *f->errorMessage() : propio;
        SnackBar::show(vivo, QStringLiteral("Error: ") + texto, SnackBar::Kind::error);
    };
    // The preparatory step runs before the save starts, so if it throws, the error is shown and
    // nothing is stored.
    try {
        if (antes) {
            antes();
        }
    } catch (const std::exception& error) {
        mostrarFallo(QString::fromUtf8(error.what()));
        return;
    }
    esperarFuturo(form, form->guardarProducto(),
                  [vivo, f, servicios, editando, vistaPrevia, cerrar,
                   mostrarFallo](const Resultado<ProductoFormProvider::ResultadoGuardado>& r) {
                      if (!vivo || !f) {
                          return;
                      }
                      // The outcome is checked in layers: first whether the call itself worked,
                      // then whether the save reported a failure, and last whether there is a
                      // product at all. Only the first two show an error message here.
                      if (!r.ok() || !r.valor) {
                          mostrarFallo(r.error);
                          return;
                      }
                      if (r.valor->fallo) {
                          mostrarFallo(*r.valor->fallo);
                          return;
                      }
                      if (!r.valor->producto) {
                          return; // the form shows its field messages
                      }
                      // Copied because the steps below may run after a further load, when the
                      // result r is no longer there.
                      const domain::Producto producto = *r.valor->producto;
                      if (servicios.catalogo) {
                          // The product goes into the list at once, so the list need not wait for
                          // the reload that follows; nobody waits for that reload or looks at its
                          // result.
                          servicios.catalogo->actualizarProductoEnLista(producto);
                          if (const QString negocio = servicios.idNegocio(); !negocio.isEmpty()) {
                              (void)servicios.catalogo->cargarCatalogo(negocio);
                          }
                      }
                      // Kept as a function because it runs either immediately or after the staff
                      // has loaded. It checks the window and the form again, as either may
                      // disappear during that wait.
                      const auto seguir = [vivo, f, servicios, editando, vistaPrevia, cerrar, producto] {
                          if (!vivo) {
                              return;
                          }
                          if (const auto aviso = avisoCobertura(servicios, producto)) {
                              SnackBar::show(vivo, *aviso, SnackBar::Kind::warning, 5000);
                          }
                          // Only a newly created product goes on to the preview, and only if the
                          // form still exists. Closing is then left to the preview's callback, and
                          // the return keeps the page from also being closed now, underneath it.
                          if (!editando && vistaPrevia && servicios.vistaPrevia && f) {
                              servicios.vistaPrevia(vivo, f, [vivo, cerrar] {
                                  if (vivo && cerrar) {
                                      cerrar();
                                  }
                              });
                              return;
                          }
                          if (cerrar) {
                              cerrar();
                          }
                      };
                      const QString negocio = servicios.idNegocio();
                      // The staff is loaded only if the list is empty and a business is known;
                      // otherwise the check goes ahead with what is there. An empty list would
                      // count as no staff at all and could produce a warning for a product that is
                      // covered.
                      if (servicios.empleados && servicios.empleados->empleados().empty() && !negocio.isEmpty()) {
                          // The coverage check needs the staff; a failed load leaves the list as it is.
                          esperarFuturo(vivo.data(), servicios.empleados->cargarEmpleados(negocio),
                                        [seguir](const Resultado<std::monostate>&) { seguir(); });
                          return;
                      }
                      seguir();
                  });
}

} // namespace korvel::ui
