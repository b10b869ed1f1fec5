-- Demo data for scripts/run: one taquería with its catalogue, floor plan and staff. Re-running it changes
-- nothing. Sign in with the owner's phone +52 55 0000 0001 (the code is in var/platform/server.log); the
-- staff PINs are listed in the README. PINs are hashed by the staff table's trigger on the way in.

insert into tipos_negocio (id_tipo_negocio, nombre) values
  ('restaurante', 'Restaurante'), ('cocina_para_llevar', 'Cocina para llevar'), ('autolavado', 'Autolavado'),
  ('mandados', 'Mandados y entregas')
on conflict do nothing;

insert into profiles (id, email, display_name, telefono, rol) values
  ('demo-dueno', 'duena@taqueria-demo.mx', 'Marisol Ramírez', '+525500000001', 'admin')
on conflict do nothing;

insert into negocios (id, nombre, direccion, telefono, id_profile, id_tipo_negocio, tarifa_envio_base,
                      tarifa_envio_llevar, onboarding_completado, latitud, longitud, configuracion_modulos)
values ('demo-negocio', 'Taquería La Esquina', 'Av. Insurgentes Sur 1234, Col. Del Valle, CDMX', '5550000001',
        'demo-dueno', 'restaurante', 35, 0, true, 19.3867, -99.1707,
        '{"impresoras": true, "mesas": true, "venta_a_granel": false, "control_inventario": false,
          "codigo_barras": false, "modificadores": true, "servicios_agenda": false, "modo_kds": "mixto"}')
on conflict do nothing;
update profiles set id_negocio = 'demo-negocio' where id = 'demo-dueno' and id_negocio is null;

insert into profiles (id, display_name, telefono, rol, id_negocio) values
  ('demo-admin', 'Jorge Admin', '+525500000002', 'admin', 'demo-negocio'),
  ('demo-cajero', 'Lucía Caja', '+525500000003', 'cajero', 'demo-negocio'),
  ('demo-mesero', 'Pedro Mesero', '+525500000004', 'mesero', 'demo-negocio'),
  ('demo-cocinero', 'Rosa Cocina', '+525500000005', 'cocinero', 'demo-negocio'),
  ('demo-repartidor', 'Iván Reparto', '+525500000006', 'repartidor', 'demo-negocio'),
  ('demo-lavador', 'Beto Lavado', '+525500000007', 'lavador', 'demo-negocio'),
  -- An administrator without a staff row: signing in with this phone opens the PIN set-up.
  ('demo-admin-sin-pin', 'Sofía Admin', '+525500000008', 'admin', 'demo-negocio')
on conflict do nothing;

insert into empleados_negocio (id, id_negocio, nombre_pos, telefono, rol, roles, pin_acceso, acceso_erp) values
  ('demo-dueno', 'demo-negocio', 'Marisol', '5500000001', 'admin', '{admin}', '100001', true),
  ('demo-admin', 'demo-negocio', 'Jorge', '5500000002', 'admin', '{admin}', '200002', true),
  ('demo-cajero', 'demo-negocio', 'Lucía', '5500000003', 'cajero', '{cajero}', '300003', false),
  ('demo-mesero', 'demo-negocio', 'Pedro', '5500000004', 'mesero', '{mesero,cajero}', '400004', false),
  ('demo-cocinero', 'demo-negocio', 'Rosa', '5500000005', 'cocinero', '{cocinero}', '500005', false),
  ('demo-repartidor', 'demo-negocio', 'Iván', '5500000006', 'repartidor', '{repartidor}', '600006', false),
  ('demo-lavador', 'demo-negocio', 'Beto', '5500000007', 'lavador', '{lavador}', '700007', false)
on conflict do nothing;

insert into categorias (id_categoria, id_negocio, nombre) values
  ('demo-cat-tacos', 'demo-negocio', 'Tacos'),
  ('demo-cat-bebidas', 'demo-negocio', 'Bebidas'),
  ('demo-cat-postres', 'demo-negocio', 'Postres')
on conflict do nothing;

insert into productos (id, id_negocio, id_categoria, nombre, descripcion, precio_base) values
  ('demo-prod-pastor', 'demo-negocio', 'demo-cat-tacos', 'Taco al pastor', 'Con piña, cebolla y cilantro', 22),
  ('demo-prod-suadero', 'demo-negocio', 'demo-cat-tacos', 'Taco de suadero', null, 22),
  ('demo-prod-gringa', 'demo-negocio', 'demo-cat-tacos', 'Gringa', 'Tortilla de harina con queso', 55),
  ('demo-prod-agua', 'demo-negocio', 'demo-cat-bebidas', 'Agua fresca', null, 30),
  ('demo-prod-refresco', 'demo-negocio', 'demo-cat-bebidas', 'Refresco', null, 28),
  ('demo-prod-flan', 'demo-negocio', 'demo-cat-postres', 'Flan napolitano', null, 45)
on conflict do nothing;

insert into producto_variantes (id_variante, id_producto, nombre_variante, precio) values
  ('demo-var-agua-chica', 'demo-prod-agua', 'Chica', 30),
  ('demo-var-agua-grande', 'demo-prod-agua', 'Grande', 45),
  ('demo-var-gringa-pastor', 'demo-prod-gringa', 'De pastor', 55),
  ('demo-var-gringa-suadero', 'demo-prod-gringa', 'De suadero', 58)
on conflict do nothing;

insert into grupos_modificadores (id, id_negocio, nombre, min_selecciones, max_selecciones, permitir_repeticion)
values
  ('demo-grp-salsa', 'demo-negocio', 'Salsa', 1, 1, false),
  ('demo-grp-extras', 'demo-negocio', 'Extras', 0, 3, true),
  ('demo-grp-sabor', 'demo-negocio', 'Sabor', 1, 1, false)
on conflict do nothing;

insert into opciones_modificadores (id, id_grupo, nombre, precio_adicional) values
  ('demo-opc-verde', 'demo-grp-salsa', 'Verde', 0),
  ('demo-opc-roja', 'demo-grp-salsa', 'Roja', 0),
  ('demo-opc-sin-salsa', 'demo-grp-salsa', 'Sin salsa', 0),
  ('demo-opc-queso', 'demo-grp-extras', 'Queso', 12),
  ('demo-opc-aguacate', 'demo-grp-extras', 'Aguacate', 15),
  ('demo-opc-jamaica', 'demo-grp-sabor', 'Jamaica', 0),
  ('demo-opc-horchata', 'demo-grp-sabor', 'Horchata', 0),
  ('demo-opc-tamarindo', 'demo-grp-sabor', 'Tamarindo', 0)
on conflict do nothing;

insert into producto_grupos_modificadores (id_producto, id_grupo) values
  ('demo-prod-pastor', 'demo-grp-salsa'), ('demo-prod-pastor', 'demo-grp-extras'),
  ('demo-prod-suadero', 'demo-grp-salsa'), ('demo-prod-suadero', 'demo-grp-extras'),
  ('demo-prod-gringa', 'demo-grp-salsa'), ('demo-prod-agua', 'demo-grp-sabor')
on conflict do nothing;

insert into areas_mesas (id_area, id_negocio, nombre, orden) values
  ('demo-area-salon', 'demo-negocio', 'Salón', 0),
  ('demo-area-terraza', 'demo-negocio', 'Terraza', 1),
  ('demo-area-barra', 'demo-negocio', 'Barra', 2)
on conflict do nothing;

insert into mesas (id_mesa, id_negocio, id_area, nombre_mesa, pos_x, pos_y, ancho, alto, forma) values
  ('demo-mesa-1', 'demo-negocio', 'demo-area-salon', 'Mesa 1', 2200, 2250, 80, 80, 'cuadrada'),
  ('demo-mesa-2', 'demo-negocio', 'demo-area-salon', 'Mesa 2', 2340, 2250, 80, 80, 'cuadrada'),
  ('demo-mesa-3', 'demo-negocio', 'demo-area-salon', 'Mesa 3', 2480, 2250, 80, 80, 'redonda'),
  ('demo-mesa-4', 'demo-negocio', 'demo-area-salon', 'Mesa 4', 2200, 2420, 120, 70, 'rectangular'),
  ('demo-mesa-7', 'demo-negocio', 'demo-area-salon', 'Mesa 5', 2640, 2420, 120, 70, 'rectangular'),
  ('demo-mesa-5', 'demo-negocio', 'demo-area-terraza', 'Terraza 1', 2400, 2400, 80, 80, 'redonda'),
  ('demo-mesa-6', 'demo-negocio', 'demo-area-terraza', 'Terraza 2', 2540, 2400, 80, 80, 'redonda'),
  ('demo-mesa-8', 'demo-negocio', 'demo-area-barra', 'Barra 1', 2450, 2450, 80, 80, 'cuadrada')
on conflict do nothing;

insert into secciones_areas (id_seccion, id_negocio, id_area, nombre, pos_x, pos_y, ancho, alto, color_hex) values
  ('demo-seccion-ventana', 'demo-negocio', 'demo-area-salon', 'Ventana', 2610, 2220, 180, 300, '#10B981')
on conflict do nothing;

insert into clientes (id, nombre_completo, telefono) values
  ('demo-cliente-1', 'Ana López', '5512345678')
on conflict do nothing;

-- Customers at the counter: loyalty on (5 % back in points, a point is worth $1, 50 to redeem); Ana has a
-- saved address and points; Carlos has a classed car, points, two credit tickets (one partly paid), a cash
-- voucher and a limit of $1,500; Laura has an address and nothing owed. The receivables group holds what
-- the tickets and the voucher owe.
update negocios set fidelidad_activa = true, fidelidad_porcentaje_acumulacion = 5, fidelidad_valor_punto = 1,
                    fidelidad_vencimiento_meses = 12, fidelidad_minimo_puntos_canje = 50
 where id = 'demo-negocio' and fidelidad_porcentaje_acumulacion is null;

insert into clientes (id, nombre_completo, telefono) values
  ('demo-cliente-2', 'Carlos Méndez', '5587654321'),
  ('demo-cliente-3', 'Laura Torres', '5511223344')
on conflict do nothing;

-- Carlos's limit is the demo business's, kept with its link to him.
insert into clientes_negocio (id_cliente, id_negocio, limite_credito) values
  ('demo-cliente-2', 'demo-negocio', 1500)
on conflict do nothing;

insert into direcciones_cliente (id_direccion, id_cliente, tipo_domicilio, calle_numero, colonia, referencias,
                                 es_predeterminada) values
  ('demo-dir-ana-casa', 'demo-cliente-1', 'Casa', 'Calle Moras 45', 'Del Valle', 'Portón verde', true),
  ('demo-dir-ana-oficina', 'demo-cliente-1', 'Oficina', 'Av. Coyoacán 1520, piso 3', 'Del Valle', null, false),
  ('demo-dir-laura-casa', 'demo-cliente-3', 'Casa', 'Pilares 310', 'Letrán Valle', 'Frente al parque', true)
on conflict do nothing;

insert into cliente_vehiculos (id, id_cliente, marca_modelo, color, placa, tipo_tamano, clasificaciones_por_negocio,
                               numero_tapetes_default) values
  ('demo-vehiculo-carlos', 'demo-cliente-2', 'Nissan X-Trail', 'Gris', 'NXT-4521', 'suv_chica',
   '{"demo-negocio": "suv_chica"}', 4)
on conflict do nothing;

insert into puntos_fidelidad_cliente (id_cliente, id_negocio, puntos_saldo, total_puntos_obtenidos,
                                      total_puntos_canjeados, fecha_proximo_vencimiento) values
  ('demo-cliente-1', 'demo-negocio', 120, 150, 30, now() + interval '8 months'),
  ('demo-cliente-2', 'demo-negocio', 45, 45, 0, now() + interval '10 months')
on conflict do nothing;

insert into ventas (id_venta, folio, id_negocio, tipo_entrega, estado_venta, estado_pedido, subtotal, total,
                    metodo_pago, monto_pagado, id_cliente, nombre_cliente_mostrador, telefono_cliente, creado_en) values
  ('demo-venta-credito-1', '9001', 'demo-negocio', 'llevar', 'pendiente_pago', 'entregado', 190, 190, 'credito', 0,
   'demo-cliente-2', 'Carlos Méndez', '5587654321', now() - interval '6 days'),
  ('demo-venta-credito-2', '9002', 'demo-negocio', 'llevar', 'Pagada', 'entregado', 250, 250, 'credito', 100,
   'demo-cliente-2', 'Carlos Méndez', '5587654321', now() - interval '3 days')
on conflict do nothing;

insert into detalles_venta (id_detalle, id_venta, id_producto, cantidad, precio_unitario, subtotal, pagado) values
  ('demo-det-credito-1a', 'demo-venta-credito-1', 'demo-prod-pastor', 6, 22, 132, false),
  ('demo-det-credito-1b', 'demo-venta-credito-1', 'demo-prod-refresco', 1, 28, 28, false),
  ('demo-det-credito-1c', 'demo-venta-credito-1', 'demo-prod-agua', 1, 30, 30, false),
  ('demo-det-credito-2a', 'demo-venta-credito-2', 'demo-prod-gringa', 2, 55, 110, false),
  ('demo-det-credito-2b', 'demo-venta-credito-2', 'demo-prod-pastor', 5, 22, 110, false),
  ('demo-det-credito-2c', 'demo-venta-credito-2', 'demo-prod-agua', 1, 30, 30, false)
on conflict do nothing;

insert into vales_clientes (id_vale, id_negocio, id_cliente, nombre_cliente, telefono_cliente, folio, concepto, monto,
                            monto_pagado, estado, fecha) values
  ('demo-vale-carlos', 'demo-negocio', 'demo-cliente-2', 'Carlos Méndez', '5587654321', 'EF-001',
   'Préstamo en efectivo', 200, 0, 'pendiente', localtimestamp - interval '2 days')
on conflict do nothing;

insert into grupos_negocio (id_grupo, id_negocio, nombre, color, icono, orden, balance) values
  ('demo-grupo-cxc', 'demo-negocio', 'Cuentas por cobrar', '#DC2626', 'account_balance_wallet', 0, 540)
on conflict do nothing;

-- The modifier dialog's cases: a product weighed by the kilogram, one sold by the half dozen, one whose
-- flavours follow the quantity, a stock-controlled drink with a presentation running low, a sold-out option.
insert into productos (id, id_negocio, id_categoria, nombre, descripcion, precio_base, unidad_medida) values
  ('demo-prod-carnitas-kg', 'demo-negocio', 'demo-cat-tacos', 'Carnitas por kilo', 'Maciza y surtida', 380, 'kg')
on conflict do nothing;
insert into productos (id, id_negocio, id_categoria, nombre, descripcion, precio_base, paquetes_cantidad) values
  ('demo-prod-tamal', 'demo-negocio', 'demo-cat-tacos', 'Tamal', null, 22,
   '[{"id": "demo-paq-media-docena", "nombre": "Media docena", "cantidad": 6, "precio": 120, "orden": 0}]')
on conflict do nothing;
insert into productos (id, id_negocio, id_categoria, nombre, descripcion, precio_base) values
  ('demo-prod-paleta', 'demo-negocio', 'demo-cat-postres', 'Paleta de hielo', 'Un sabor por paleta', 18)
on conflict do nothing;
insert into productos (id, id_negocio, id_categoria, nombre, descripcion, precio_base, controlar_stock, en_stock) values
  ('demo-prod-jugo', 'demo-negocio', 'demo-cat-bebidas', 'Jugo natural', null, 35, true, 12)
on conflict do nothing;

insert into producto_variantes (id_variante, id_producto, nombre_variante, precio, stock) values
  ('demo-var-jugo-medio', 'demo-prod-jugo', 'Medio litro', 35, 9),
  ('demo-var-jugo-litro', 'demo-prod-jugo', 'Litro', 60, 3)
on conflict do nothing;

insert into grupos_modificadores (id, id_negocio, nombre, min_selecciones, max_selecciones, permitir_repeticion,
                                  vincular_cantidad)
values
  ('demo-grp-sabor-paleta', 'demo-negocio', 'Sabor de paleta', 1, 1, false, true),
  ('demo-grp-fruta', 'demo-negocio', 'Fruta', 1, 1, false, false)
on conflict do nothing;

insert into opciones_modificadores (id, id_grupo, nombre, precio_adicional, disponible) values
  ('demo-opc-paleta-limon', 'demo-grp-sabor-paleta', 'Limón', 0, true),
  ('demo-opc-paleta-fresa', 'demo-grp-sabor-paleta', 'Fresa', 0, true),
  ('demo-opc-paleta-mango', 'demo-grp-sabor-paleta', 'Mango con chile', 4, true),
  ('demo-opc-fruta-naranja', 'demo-grp-fruta', 'Naranja', 0, true),
  ('demo-opc-fruta-verde', 'demo-grp-fruta', 'Verde', 8, true),
  ('demo-opc-fruta-zanahoria', 'demo-grp-fruta', 'Zanahoria', 0, false)
on conflict do nothing;

insert into producto_grupos_modificadores (id_producto, id_grupo) values
  ('demo-prod-paleta', 'demo-grp-sabor-paleta'), ('demo-prod-jugo', 'demo-grp-fruta'),
  ('demo-prod-carnitas-kg', 'demo-grp-salsa'), ('demo-prod-tamal', 'demo-grp-extras')
on conflict do nothing;

-- A night tariff: drinks cost 10 % more from 20:00 to 06:00, every day.
insert into reglas_precio_programado (id, id_negocio, nombre, activo, tipo_ajuste, unidad_calculo, valor, dias_semana,
                                      hora_inicio, hora_fin, momento_aplicacion, aplica_pos, aplica_b2c)
values ('demo-regla-nocturna', 'demo-negocio', 'Tarifa nocturna', true, 'aumento', 'porcentaje', 10,
        '{1,2,3,4,5,6,7}', '20:00', '06:00', 'al_ordenar', true, false)
on conflict do nothing;

insert into regla_precio_categorias (id_regla, id_categoria) values ('demo-regla-nocturna', 'demo-cat-bebidas')
on conflict do nothing;

-- An active coupon: 10 % off at the counter with the code APERTURA10.
insert into cupones (id_cupon, id_negocio, nombre, codigo, tipo_descuento, valor, compra_minima, stock_maximo, activo)
values ('demo-cupon-apertura', 'demo-negocio', 'Apertura 10%', 'APERTURA10', 'porcentaje', 10, 0, 500, true)
on conflict do nothing;
