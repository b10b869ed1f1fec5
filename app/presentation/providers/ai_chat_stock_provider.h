#pragma once

#include "app/domain/entities/catalogo/personalizacion.h"
#include "app/domain/entities/catalogo/producto.h"
#include "app/domain/entities/catalogo/stock_ia.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace korvel::data {
class AiStockService;
}
namespace korvel::domain {
class CatalogoRepository;
}

namespace korvel::ui {

// The stock assistant's conversation for the application's life: messages, the history sent with each
// question, and the changes waiting for "Confirmar". Nothing reaches the catalogue before that. Calls run on
// workers; answers land on the GUI thread in arrival order.
class AIChatStockProvider : public QObject {
    Q_OBJECT
public:
    using Repositorio = std::shared_ptr<domain::CatalogoRepository>;

    explicit AIChatStockProvider(std::shared_ptr<data::AiStockService> servicio, QObject* parent = nullptr);

    const std::vector<domain::ChatStockMessageUI>& mensajes() const { return _mensajes; }
    const std::vector<domain::AIChatMessage>& historial() const { return _historial; }
    const std::vector<domain::CambioStock>& cambiosPendientes() const { return _pendientes; }
    // While any question or confirmation is outstanding.
    bool isLoading() const { return _enCurso > 0; }

    // The screen's greeting: appended without a notification.
    void agregarSaludo(const QString& texto);

    void enviarMensaje(Repositorio repositorio, const QString& idNegocio, const QString& texto);
    // Writes the changes pending at this moment; `alTerminar` gets how many were written (0 on failure, which
    // keeps them pending). With nothing pending it answers 0 at once, without a message.
    void confirmarCambiosPendientes(Repositorio repositorio, const QString& idNegocio,
                                    std::function<void(int)> alTerminar = {});
    void descartarCambiosPendientes();
    void limpiarConversacion();

    // The confirmation's writes, in list order, matched by exact id within `productos` and `grupos` (this
    // business's); only availability is written. Returns how many were written. Blocking; a failed write stops.
    static int aplicarCambiosCatalogo(const std::vector<domain::CambioStock>& cambios,
                                      domain::CatalogoRepository& repositorio, const QString& idNegocio,
                                      std::vector<domain::GrupoPersonalizacion> grupos,
                                      std::vector<domain::Producto> productos);

signals:
    void changed();

private:
    void agregar(const QString& texto, bool esUsuario, std::vector<domain::CambioStock> cambios = {});
    void terminar();

    std::shared_ptr<data::AiStockService> _servicio;
    std::vector<domain::ChatStockMessageUI> _mensajes;
    std::vector<domain::AIChatMessage> _historial;
    std::vector<domain::CambioStock> _pendientes;
    // Moves whenever the pending list is replaced, so a confirmation empties only the list it applied.
    quint64 _versionPendientes = 0;
    // Clearing the conversation starts a new one; answers of the old one are dropped.
    quint64 _conversacion = 0;
    int _enCurso = 0;
};

} // namespace korvel::ui
