-- Three suppliers of the demo business with phones and their ledger categories: the ice supplier the cash
-- register already pays, gas and produce; and a few expenses booked to them two months back, at head office, so
-- last month's figures and the groups' balances stay as they are. Idempotent.

update proveedores
   set color = '#06B6D4', icono = 'glass-water', dias_credito = 0, rfc = 'HES010203AB4',
       direccion = 'Calle Hidalgo 45, Centro', notas = 'Entrega diaria antes de las 10:00'
 where id_proveedor = 'demo-proveedor-hielo' and color is null;

insert into proveedores (id_proveedor, id_negocio, nombre, contacto_nombre, telefono, email, direccion, rfc,
                         dias_credito, notas, activo, color, icono) values
  ('demo-proveedor-gas', 'demo-negocio', 'Gas del Bajío', 'Ing. Rocío Méndez', '(55) 0000-0011',
   'pedidos@gasdelbajio.mx', 'Carretera Federal 57 km 3', 'GBA990101XY2', 15, 'Recarga de tanques los lunes', true,
   '#F97316', 'zap'),
  ('demo-proveedor-verduras', 'demo-negocio', 'Verduras Don Chuy', 'Jesús Ortega', '55 0000 0012', null,
   'Central de Abasto, bodega 18', null, 7, 'Pedido mínimo $500.00', true, '#10B981', 'shopping-bag')
on conflict do nothing;

insert into erp_categorias (id_categoria_erp, id_negocio, nombre, tipo, icono, color, id_proveedor, activo) values
  ('demo-erpcat-prov-hielo', 'demo-negocio', 'Hielos La Estrella', 'gasto', 'glass-water', '#06B6D4',
   'demo-proveedor-hielo', true),
  ('demo-erpcat-prov-gas', 'demo-negocio', 'Gas del Bajío', 'gasto', 'zap', '#F97316', 'demo-proveedor-gas', true),
  ('demo-erpcat-prov-verduras', 'demo-negocio', 'Verduras Don Chuy', 'gasto', 'shopping-bag', '#10B981',
   'demo-proveedor-verduras', true)
on conflict do nothing;

with mes as (
  select date_trunc('month', now() at time zone 'America/Mexico_City') - interval '2 months' as inicio
), asiento (id, proveedor, categoria, monto, dia, hora, descripcion, metodo) as (
  values
    ('demo-erp-prov-hielo-1', 'demo-proveedor-hielo', 'demo-erpcat-prov-hielo', 180.50, 4, '08:15',
     'Hielo en bolsa, 10 bolsas', 'efectivo'),
    ('demo-erp-prov-gas-1', 'demo-proveedor-gas', 'demo-erpcat-prov-gas', 1450.00, 6, '10:30',
     'Recarga tanque estacionario', 'transferencia'),
    ('demo-erp-prov-verduras-1', 'demo-proveedor-verduras', 'demo-erpcat-prov-verduras', 612.35, 9, '07:45',
     'Jitomate, cebolla y chiles', 'efectivo'),
    ('demo-erp-prov-hielo-2', 'demo-proveedor-hielo', 'demo-erpcat-prov-hielo', 95.25, 18, '08:20',
     'Hielo en cubo', 'efectivo')
)
select fn_erp_registrar_transaccion(
         jsonb_build_object('id_transaccion', a.id, 'id_negocio', 'demo-negocio', 'id_grupo', null,
                            'id_categoria_erp', a.categoria, 'id_proveedor', a.proveedor, 'id_usuario', 'demo-dueno',
                            'tipo', 'gasto', 'monto', a.monto,
                            'fecha', mes.inicio + (a.dia - 1) * interval '1 day' + a.hora::time,
                            'descripcion', a.descripcion, 'concepto_agrupacion', null, 'metodo_pago', a.metodo,
                            'tipo_asignacion', 'matriz', 'distribucion_prorrateo', '[]'::jsonb,
                            'comprobantes', '[]'::jsonb, 'etiquetas', '{}'::text[]),
         false)
  from asiento a, mes
 order by a.dia, a.hora;
