-- A second business, approved but without its first catalogue: its administrator meets the menu import (photos
-- or a PDF of the menu; samples in localplatform/demo/menus/). Sign in with +52 55 0000 0020, PIN 550055; its
-- cashier's PIN is 550066. Idempotent: fixed ids; the onboarding flag is only set off when the row is new.

insert into profiles (id, display_name, telefono, rol) values
  ('demo-nuevo-dueno', 'Elena Portal', '+525500000020', 'admin'),
  ('demo-nuevo-cajero', 'Tomás Caja', '+525500000021', 'cajero')
on conflict do nothing;

insert into negocios (id, nombre, direccion, telefono, id_profile, id_tipo_negocio, onboarding_completado,
                      latitud, longitud, configuracion_modulos)
values ('demo-negocio-nuevo', 'Cafetería El Portal', 'Calle Madero 45, Centro, CDMX', '5500000020',
        'demo-nuevo-dueno', 'restaurante', false, 19.4336, -99.1372,
        '{"impresoras": true, "mesas": false, "venta_a_granel": false, "control_inventario": false,
          "codigo_barras": false, "modificadores": true, "servicios_agenda": false, "modo_kds": "mixto"}')
on conflict do nothing;
update profiles set id_negocio = 'demo-negocio-nuevo'
 where id in ('demo-nuevo-dueno', 'demo-nuevo-cajero') and id_negocio is null;

insert into empleados_negocio (id, id_negocio, nombre_pos, telefono, rol, roles, pin_acceso, acceso_erp) values
  ('demo-nuevo-dueno', 'demo-negocio-nuevo', 'Elena', '5500000020', 'admin', '{admin}', '550055', true),
  ('demo-nuevo-cajero', 'demo-negocio-nuevo', 'Tomás', '5500000021', 'cajero', '{cajero}', '550066', false)
on conflict do nothing;
