#pragma once

#include "app/domain/entities/catalogo/categoria.h"
#include "app/domain/entities/empleados/user_profile.h"
#include "app/domain/entities/ventas/venta.h"
#include "app/domain/entities/ventas/venta_draft.h"
#include "app/domain/repositories/ventas_repository.h"
#include "app/presentation/providers/registro_actividad_provider.h"
#include "app/presentation/providers/venta_draft_builder.h"
#include "app/presentation/widgets/pos/dialogs/dialogos_pin.h"

#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace korvel::ui {

class CartProvider;

// The answer of the merge question when the customer's phone has an open account.
enum class AccionFusionCuenta {
    cuentaSeparada,
    fusionar
};

// Who approved an action that needed an administrator's PIN.
struct AprobadorAdmin {
    QString id;
    QString nombre;
};

// Which checkout to open: a new ticket (draft) or a stored order.
struct EntradaCobro {
    std::optional<domain::VentaDraft> draft;
    std::optional<domain::Venta> venta;
};

// What the kitchen printing is asked for.
struct ImpresionComandas {
    domain::Venta venta;
    bool soloExtras = false;
    std::optional<MapaDrafts> drafts;
    std::optional<std::vector<domain::CartItem>> lineasOriginales;
    std::optional<std::vector<domain::CartItem>> lineasActuales;
};

// How the table picker ended.
struct ResultadoSelectorMesas {
    enum class Tipo {
        nada,    // closed without choosing
        limpiar, // "CLEAR"
        accion,  // a table with an action ("COBRAR" or "AGREGAR_MAS")
        mesa     // a table
    };
    Tipo tipo = Tipo::nada;
    QString accion;
    QString nombreMesa;
    std::optional<QString> idMesa;
    std::optional<domain::Venta> venta;
    std::optional<std::vector<domain::DetalleVentaDraft>> lineas;
};

// The order actions under every ticket: send to the kitchen (or merge into the customer's open account),
// take to checkout, save an order loaded for editing, and the tablet's table chip. One coordinator for the
// phone and the tablet faces; their differences are the `Cara`. Everything it needs of the rest of the
// application comes in `Servicios`, so each piece can be a plain fake in tests. GUI thread only.
class PosOrderActions : public QObject {
    Q_OBJECT
public:
    struct Cara {
        bool tableta = false;
        QString etiquetaLog;       // "[POS Body]" / "[Tablet Layout]"
        QString etiquetaActividad; // "[PosBody]" / "[TabletLayout]"
        QString etiquetaDraft;     // "[DEBUG DRAFT]" / "[DEBUG DRAFT TABLET]"
    };
    static Cara telefono();
    static Cara tableta();

    template <typename T>
    using Respuesta = std::function<void(T)>;

    struct Servicios {
        CartProvider* carrito = nullptr;
        std::function<std::optional<domain::UserProfile>()> perfil;
        std::function<std::optional<OperadorPos>()> operador;
        std::function<std::vector<domain::Categoria>()> categorias;

        // The sales state holder: none on failure, with `errorVentas` saying why.
        std::function<QFuture<std::optional<domain::Venta>>(const domain::VentaDraft&)> crearPedido;
        std::function<QFuture<std::optional<domain::Venta>>(const QString& idVenta, const domain::VentaDraft&)>
            fusionarPedido;
        std::function<QFuture<std::optional<domain::EditarPedidoResultado>>(
            const domain::VentaDraft&, const QString& idNegocio, const QString& idVenta)>
            editarPedido;
        std::function<QFuture<std::optional<domain::Venta>>(const QString& idNegocio, const QString& telefono)>
            buscarCuentaAbierta;
        std::function<QString()> errorVentas;

        // Dialogs; each answers once.
        std::function<void(QWidget*, bool paraCobrar, Respuesta<bool>)> resumenPedido;
        std::function<void(QWidget*, const domain::VentaDraft&, const domain::Venta& cuenta,
                           Respuesta<std::optional<AccionFusionCuenta>>)>
            confirmarFusion;
        std::function<void(QWidget*, Respuesta<bool>)> validarCajaParaCobro;
        std::function<void(QWidget*, const SolicitudAutorizacion&, Respuesta<std::optional<AprobadorAdmin>>)>
            autorizarAdmin;
        std::function<void(QWidget*, const EntradaCobro&, std::function<void()> alCerrar)> abrirCobro;
        std::function<void(QWidget*, Respuesta<ResultadoSelectorMesas>)> selectorMesas;
        std::function<void(const ResultadoSelectorMesas&, std::function<void()> listo)> cargarVentaEnCarrito;
        // The refund confirmation; none: the built-in dialog.
        std::function<void(QWidget*, const QString& folio, double monto, std::function<void()> confirmado)>
            confirmarReembolso;

        // Side effects after the order is stored; none of them may undo it.
        std::function<void()> recalcularPreciosAlCobrar;
        std::function<void(const std::vector<domain::DetalleVentaDraft>&)> descontarStock;
        std::function<void(QWidget*, const ImpresionComandas&)> imprimirComandas;
        std::function<bool()> imprimirOrdenClienteAutomatico;
        std::function<QFuture<void>(QWidget*, const domain::Venta&)> imprimirTicketEspera;
        std::function<void(const QString& idCajita, const QString& idNegocio, const QString& idVenta)> asignarCajita;
        std::function<void()> refrescarDashboard;
        std::function<std::optional<QString>()> corteOperativoId;
        std::function<QFuture<void>(const RegistroActividadProvider::Evento&)> registrarEvento;
        std::function<void(const domain::AlertaAdminInformativa&)> emitirAlerta;
        // `version`: what makes this refund distinct from another of the same figures (the edit's draft id).
        std::function<QFuture<void>(QWidget*, const domain::Venta&, double monto, const QString& version)>
            registrarDevolucion;

        // The phone closes its cart sheet before clearing the cart, and pops its checkout route at the end.
        std::function<void()> cerrarHoja;
        std::function<void()> cerrarRaiz;
    };

    // `shell`: the screen that owns the actions (the tablet's later steps check it).
    PosOrderActions(Servicios servicios, Cara cara, QWidget* shell, QObject* parent = nullptr);

    // Each future ends when the action has ended, however it ended.
    QFuture<void> enviarPedido(QWidget* contexto);
    QFuture<void> cobrar(QWidget* contexto);
    QFuture<void> guardarEdicion(QWidget* contexto);
    QFuture<void> tocarMesa();
    // Whether the table chip has a picker to open.
    bool puedeElegirMesa() const { return static_cast<bool>(_s.selectorMesas); }
    // Whether the signed-in profile has its business (the table flow needs it).
    bool hayNegocio() const;

    // The tablet's end-drawer variants: the action, then the drawer closes when the cart was emptied and no
    // order is being edited.
    QFuture<void> desdeCajon(QFuture<void> accion, std::function<bool()> cajonAbierto,
                             std::function<void()> cerrarCajon);

    // The draft of the cart now (after reconciling coupon and points).
    std::optional<domain::VentaDraft> construirDraft();

    static inline const QString kCarritoVacio = QStringLiteral("No hay productos en el carrito");
    static inline const QString kMeseroNoElimina =
        QStringLiteral("No puedes eliminar productos ya registrados. Solicítalo a un Administrador.");

private:
    struct Corrida;

    void toast(QWidget* contexto, const QString& texto);
    void buscarCuenta(const std::shared_ptr<Corrida>& corrida, bool enCobro,
                      std::function<void(std::optional<domain::Venta>)> siguiente);
    // The open account of the customer's phone and the merge question: a separate order, a merge, or (the
    // question dismissed) the end of the run.
    void preguntarFusion(const std::shared_ptr<Corrida>& corrida, bool enCobro, std::function<void()> separado,
                         std::function<void(const domain::Venta&)> fusionar);
    void crearNuevo(const std::shared_ptr<Corrida>& corrida);
    void fusionarEnvio(const std::shared_ptr<Corrida>& corrida, const domain::Venta& cuenta);
    void fusionarCobro(const std::shared_ptr<Corrida>& corrida, const domain::Venta& cuenta);
    void cobrarDraft(const std::shared_ptr<Corrida>& corrida);
    void editar(const std::shared_ptr<Corrida>& corrida, const std::optional<AprobadorAdmin>& aprobador);
    void trasEditar(const std::shared_ptr<Corrida>& corrida, const domain::EditarPedidoResultado& resultado,
                    const std::optional<AprobadorAdmin>& aprobador);
    void cerrarEdicion(const std::shared_ptr<Corrida>& corrida, const domain::EditarPedidoResultado& resultado,
                       const std::optional<AprobadorAdmin>& aprobador);
    void limpiarCarritoTrasGuardar();
    bool vivoTrasGuardar(const std::shared_ptr<Corrida>& corrida) const;
    RegistroActividadProvider::Evento eventoBase(const std::shared_ptr<Corrida>& corrida, const domain::Venta& venta,
                                                 const std::optional<AprobadorAdmin>& aprobador) const;
    void registrar(const RegistroActividadProvider::Evento& evento, const QString& errorLog);

    Servicios _s;
    Cara _cara;
    QPointer<QWidget> _shell;
};

// The refund of a saved edit: cannot be dismissed; its only button is "Confirmar reembolso".
void mostrarDialogoReembolso(QWidget* padre, const QString& folio, double monto, std::function<void()> confirmado);

} // namespace korvel::ui
