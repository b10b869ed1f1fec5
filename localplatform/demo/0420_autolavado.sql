-- A car-wash service for the counter: one category and one product in service mode "autolavado", priced by
-- vehicle class, so a ticket can hold a car-wash line and the vehicle selector re-prices it for the car.
insert into categorias (id_categoria, id_negocio, nombre, modalidad_servicio) values
  ('demo-cat-autolavado', 'demo-negocio', 'Autolavado', 'autolavado')
on conflict do nothing;

insert into productos (id, id_negocio, id_categoria, nombre, descripcion, precio_base, tipo_producto,
                       modalidad_servicio) values
  ('demo-prod-lavado', 'demo-negocio', 'demo-cat-autolavado', 'Lavado completo', 'Exterior, interior y aspirado',
   150, 'servicio', 'autolavado')
on conflict do nothing;

insert into producto_variantes (id_variante, id_producto, nombre_variante, precio, tipo_vehiculo) values
  ('demo-var-lavado-compacto', 'demo-prod-lavado', 'Compacto', 130, 'compacto'),
  ('demo-var-lavado-sedan', 'demo-prod-lavado', 'Sedán', 150, 'sedan'),
  ('demo-var-lavado-suv-chica', 'demo-prod-lavado', 'SUV Chica', 180, 'suv_chica'),
  ('demo-var-lavado-pickup', 'demo-prod-lavado', 'Pick up doble', 210.50, 'pickup_doble')
on conflict do nothing;
