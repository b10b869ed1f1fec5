-- A car wash at the counter today: Carlos Méndez's Nissan X-Trail with the photo taken at reception, so the
-- order's detail on the board shows the vehicle card and "Ampliar" opens the photo in the zooming viewer.
-- Kept on today's board at every start while it is not delivered.
insert into ventas (id_venta, id_negocio, folio, tipo_entrega, estado_venta, estado_pedido, subtotal, total,
                    monto_pagado, id_cliente, nombre_cliente_mostrador, telefono_cliente, origen_venta,
                    id_vehiculo_cliente, vehiculo_snapshot, numero_tapetes, creado_en)
values ('demo-venta-lavado-foto', 'demo-negocio', 'AL-310', 'llevar', 'pendiente_pago', 'recibido', 180, 180, 0,
        'demo-cliente-2', 'Carlos Méndez', '5587654321', 'pos', 'demo-vehiculo-carlos',
        '{"marca_modelo": "Nissan X-Trail", "color": "Gris", "placa": "NXT-4521", "tipo_tamano": "suv_chica",
          "foto_url": "http://127.0.0.1/storage/public/demo/vehiculo_xtrail.png"}', 4, now() - interval '20 minutes')
on conflict (id_venta) do update set creado_en = excluded.creado_en
  where ventas.estado_pedido not in ('entregado', 'cancelado');

insert into detalles_venta (id_detalle, id_venta, id_producto, id_variante, cantidad, precio_unitario, subtotal,
                            pagado)
values ('demo-det-lavado-foto', 'demo-venta-lavado-foto', 'demo-prod-lavado', 'demo-var-lavado-suv-chica', 1, 180,
        180, false)
on conflict do nothing;
