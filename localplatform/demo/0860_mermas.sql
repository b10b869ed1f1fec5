-- Two past waste records of the demo business: a litre of juice spilt at the bar (its unit already left the
-- variant's stock) and agua fresca the staff drank, which took nothing. The stock-controlled "Jugo natural" and its
-- variants with stock are the products to register a new loss of. Idempotent.
insert into erp_mermas (id_merma, id_negocio, id_grupo, id_producto, id_variante, cantidad, costo_unitario,
                        total_perdida, motivo, notas, desconto_stock, unidades_descontadas, id_usuario, fecha,
                        creado_en) values
  ('demo-merma-jugo', 'demo-negocio', 'demo-grupo-barra', 'demo-prod-jugo', 'demo-var-jugo-litro', 1, 22.50, 22.50,
   'derrame', 'Se volcó la jarra al servir', true, 1, 'demo-admin', current_date - 6,
   (current_date - 6 + time '18:20') at time zone 'America/Mexico_City'),
  ('demo-merma-agua', 'demo-negocio', null, 'demo-prod-agua', 'demo-var-agua-chica', 2, 8.75, 17.50,
   'consumo_interno', null, false, 0, 'demo-dueno', current_date - 2,
   (current_date - 2 + time '14:05') at time zone 'America/Mexico_City')
on conflict do nothing;
