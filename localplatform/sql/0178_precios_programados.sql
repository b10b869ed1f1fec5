-- Writing the prices that the charging rules gave a stored order, just before it is charged.

-- Rewrites the named lines' unit price, subtotal and options, and the order's subtotal, total and tax, in one
-- transaction. Only an order of the caller's business (row rules decide what the caller sees) that still
-- waits for payment; anything else is refused, so a charged order never changes price afterwards.
create or replace function fn_sincronizar_precios_venta_programados(
  p_id_venta text,
  p_subtotal numeric,
  p_total numeric,
  p_detalles jsonb,
  p_iva numeric default null
) returns void
language plpgsql set search_path = public as $$
declare
  v_estado text;
  v_linea jsonb;
begin
  select estado_venta into v_estado from ventas where id_venta = p_id_venta for update;
  if not found then
    raise exception 'La venta % no existe', p_id_venta using errcode = 'P0001';
  end if;
  if v_estado is distinct from 'pendiente_pago' then
    raise exception 'La venta % no está en pendiente_pago', p_id_venta using errcode = 'P0001';
  end if;
  for v_linea in select * from jsonb_array_elements(coalesce(p_detalles, '[]'::jsonb)) loop
    update detalles_venta
       set precio_unitario = (v_linea ->> 'precio_unitario')::numeric,
           subtotal = (v_linea ->> 'subtotal')::numeric,
           opciones = coalesce(v_linea -> 'opciones', opciones)
     where id_detalle = v_linea ->> 'id_detalle' and id_venta = p_id_venta;
  end loop;
  update ventas
     set subtotal = p_subtotal, total = p_total, iva = coalesce(p_iva, iva)
   where id_venta = p_id_venta;
end
$$;
