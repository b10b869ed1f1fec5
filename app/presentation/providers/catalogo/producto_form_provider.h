#pragma once

#include "app/platform/media/image_picker.h"
#include "app/presentation/providers/catalogo/producto_form_estado.h"
#include "app/presentation/providers/catalogo_provider.h"

#include <QFuture>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QThreadPool;
template <typename T>
class QPromise;

namespace korvel::ui {

// The state holder of one open product form: its fields and rows (`ProductoFormEstado`), the picked image,
// the field messages of the last validation and the save. One form screen creates it and releases it.
// Typing goes through the text setters, which do not send `changed` (the field already shows the text) but
// `textoEditado`, so a second view of the same fields (the product preview) follows; every other change
// notifies once at its end.
class ProductoFormProvider : public QObject {
    Q_OBJECT
public:
    enum class Status {
        idle,
        uploading,
        saving,
        saved,
        error
    };

    struct Dependencias {
        std::shared_ptr<domain::CatalogoRepository> repository;
        // Stores picture bytes under a path; returns the public URL; throws with a message for the user.
        std::function<QString(const QByteArray& bytes, const QString& ruta)> subirImagen;
        std::shared_ptr<platform::ImagePicker> picker;
        // The loaded catalogue: categories for `setCategoria` and the codes other products use.
        QPointer<CatalogoProvider> catalogo;
        // Microseconds since the epoch (the internal barcode).
        std::function<qint64()> reloj;
        // Where the upload and the repository run; the global pool when none.
        QThreadPool* pool = nullptr;
    };

    // Field messages by field key; a section adds its own checks with `registrarValidador`.
    using Errores = QHash<QString, QString>;
    using Validador = std::function<Errores(const ProductoFormEstado&)>;

    static inline const QString kCampoNombre = QStringLiteral("nombre");
    static QString clavePrecio(const QString& idFila) { return QStringLiteral("precio/") + idFila; }
    static QString claveNombreFila(const QString& idFila) { return QStringLiteral("nombreFila/") + idFila; }

    struct ResultadoGuardado {
        // The saved product; none when nothing was saved.
        std::optional<domain::Producto> producto;
        // The failure passed on (upload, repository or a code in use); none for a refused form.
        std::optional<QString> fallo;
    };

    explicit ProductoFormProvider(Dependencias dependencias, QObject* parent = nullptr);

    const ProductoFormEstado& estado() const { return _estado; }
    Status status() const { return _status; }
    bool ocupado() const { return _status == Status::uploading || _status == Status::saving; }
    const std::optional<QString>& errorMessage() const { return _errorMessage; }
    const std::optional<QString>& imagenSeleccionada() const { return _imagenSeleccionada; }
    bool tieneImagen() const;
    const Errores& errores() const { return _errores; }
    QString errorDe(const QString& campo) const { return _errores.value(campo); }
    CatalogoProvider* catalogo() const { return _deps.catalogo; }

    // Setting up; neither notifies.
    void initNuevo(const QString& idNegocio, const QString& tipoProducto);
    void loadProducto(const domain::Producto& producto);

    // Typing (no notification).
    // A field's message goes as soon as it is edited again.
    void setNombre(const QString& texto);
    void setDescripcion(const QString& texto);
    enum class CampoFila {
        nombre,
        precio,
        stock,
        sku
    };
    void setTextoFila(int indice, CampoFila campo, const QString& texto);
    enum class CampoPaquete {
        nombre,
        cantidad,
        precio
    };
    void setTextoPaquete(int indice, CampoPaquete campo, const QString& texto);
    // The package's price for one price row; an empty text inherits.
    void setPrecioPaqueteVariante(int indice, const QString& idFila, const QString& texto);
    static QString claveNombrePaquete(const QString& idPaquete) { return QStringLiteral("paqueteNombre/") + idPaquete; }
    static QString claveCantidadPaquete(const QString& idPaquete) {
        return QStringLiteral("paqueteCantidad/") + idPaquete;
    }

    void setCategoria(const std::optional<QString>& idCategoria, bool conCatalogo);
    void setTipoProducto(const QString& tipo);
    void setUnidadMedida(const QString& unidad);
    void toggleActivo(bool valor);
    void toggleLlevarStock(bool valor);
    void toggleLlevarCodBarras(bool valor);
    void setSku(int indice, const QString& codigo);
    void generarCodigo(int indice);
    void agregarPrecio();
    void eliminarPrecio(int indice);
    void agregarPaquete(int cantidad = 1, const QString& nombre = {});
    void eliminarPaquete(int indice);
    void toggleGrupo(const QString& idGrupo, const std::optional<domain::GrupoPersonalizacion>& grupo = std::nullopt);
    void setCondicionGrupo(const QString& idGrupo, const std::optional<QString>& idOpcion,
                           const std::optional<QString>& idVariante);
    void moverGrupo(int desde, int hasta);
    void moverGrupoVisible(const std::vector<QString>& visibles, int desde, int hasta);
    void replaceAssignedGrupoId(const QString& idAnterior, const domain::GrupoPersonalizacion& grupo);
    void sincronizarGruposCatalogo(const std::vector<domain::GrupoPersonalizacion>& grupos);

    // Asks the picker for one picture (1024 × 1024 at quality 85); a picked file becomes the selection. Returns
    // the picker's refusal (a file that does not decode, no camera), or none.
    std::optional<QString> pickImage(QWidget* ventana, platform::OrigenImagen origen);
    void clearImage();

    void registrarValidador(Validador validador) { _validadores.push_back(std::move(validador)); }
    // Runs every field's validator; the messages show under their fields. Notifies.
    bool validar();

    // Validates, checks the business and the barcodes, uploads a picked picture and stores the product. The
    // future never fails; it carries the product or the failure (also kept in `errorMessage`).
    QFuture<ResultadoGuardado> guardarProducto();

signals:
    void changed();
    // A text field's value changed by typing (name, description, a price or package row).
    void textoEditado();

private:
    void cambiar(const std::function<void()>& cambio);
    void fallar(const QString& mensaje);
    void guardarConImagen(const std::optional<QString>& url,
                          const std::shared_ptr<QPromise<ResultadoGuardado>>& promesa);
    QThreadPool* pool() const;

    Dependencias _deps;
    ProductoFormEstado _estado;
    Status _status = Status::idle;
    std::optional<QString> _errorMessage;
    std::optional<QString> _imagenSeleccionada;
    Errores _errores;
    std::vector<Validador> _validadores;
};

} // namespace korvel::ui
