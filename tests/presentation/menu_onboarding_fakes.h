#pragma once

#include "app/platform/documents/file_dialog_service.h"
#include "app/platform/media/image_picker.h"

#include <vector>

namespace korvel::test {

// An image picker that answers what the test set and records what it was asked; it never opens a dialog.
class PickerMenuGrabador : public platform::ImagePicker {
public:
    QStringList respuesta;
    std::vector<platform::PedidoImagen> pedidos;

    std::optional<QString> pickImage(QWidget*, platform::OrigenImagen, const platform::PedidoImagen& pedido) override {
        pedidos.push_back(pedido);
        return respuesta.isEmpty() ? std::nullopt : std::optional(respuesta.first());
    }
    QStringList pickImages(QWidget*, const platform::PedidoImagen& pedido) override {
        pedidos.push_back(pedido);
        return respuesta;
    }
};

// File dialogs that answer at once with what the test set, recording each request; never a real dialog.
class DialogoArchivosGrabador : public platform::FileDialogService {
public:
    struct Pedido {
        QStringList extensiones;
        bool varios = false;
    };
    QStringList respuesta;
    std::vector<Pedido> pedidos;

    void elegirRutaGuardado(QWidget*, const QString&, const QString&, const QString&, AlElegir alElegir) override {
        alElegir(std::nullopt);
    }
    void elegirArchivosAbrir(QWidget*, const QString&, const QStringList& extensiones, bool varios,
                             AlAbrir alAbrir) override {
        pedidos.push_back({extensiones, varios});
        alAbrir(respuesta);
    }
};

} // namespace korvel::test
