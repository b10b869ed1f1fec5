-- Creating and charging point-of-sale orders, each applied once however often it is sent: an order is keyed
-- by the id the device made for it, a charge changes only an order still waiting for payment.

-- Creates the order and its lines under p_id_venta. A repeat (a retried request, a replay, two overlapping
-- calls) returns the stored order and inserts nothing; an id that belongs to another business is refused.
create or replace function fn_crear_pedido_pos(
  p_id_venta text,
  p_id_negocio text,
  p_id_usuario text default null,
  p_tipo_entrega text default 'local',
  p_subtotal numeric default 0,
  p_costo_envio numeric default 0,
  p_total numeric default 0,
  p_descuento numeric default 0,
  p_id_cupon text default null,
  p_puntos_canjeados integer default 0,
  p_descuento_puntos numeric default 0,
  p_cargo_extra numeric default 0,
  p_cargo_extra_porcentaje numeric default null,
  p_cargo_extra_concepto text default null,
  p_cargos_extra jsonb default null,
  p_id_cliente text default null,
  p_id_direccion text default null,
  p_id_mesa text default null,
  p_personas integer default 1,
  p_nombre_mostrador text default null,
  p_origen_venta text default 'pos',
  p_detalles jsonb default '[]'::jsonb,
  p_agendado_para timestamptz default null,
  p_sub_tipo_entrega text default null,
  p_id_vehiculo_cliente text default null,
  p_vehiculo_snapshot jsonb default null,
  p_numero_tapetes integer default 4,
  p_observaciones_recepcion text default null,
  p_propina numeric default 0,
  p_id_cajita_propina text default null
) returns jsonb
language plpgsql set search_path = public as $$
declare
  v_insertado text;
  v_negocio text;
begin
  if p_id_venta is null or btrim(p_id_venta) = '' then
    raise exception 'El pedido no tiene id' using errcode = 'P0001';
  end if;
  if p_id_negocio is null or btrim(p_id_negocio) = '' then
    raise exception 'El pedido no tiene negocio' using errcode = 'P0001';
  end if;

  -- A second call with the same id waits here for the first to commit, then finds its row.
  insert into ventas (id_venta, id_negocio, id_usuario, tipo_entrega, sub_tipo_entrega, subtotal, costo_envio,
                      total, descuento, id_cupon, puntos_canjeados, descuento_puntos, cargo_extra,
                      cargo_extra_porcentaje, cargo_extra_concepto, cargos_extra, id_cliente, id_direccion, id_mesa,
                      personas, nombre_cliente_mostrador, origen_venta, agendado_para, id_vehiculo_cliente,
                      vehiculo_snapshot, numero_tapetes, observaciones_recepcion, propina, id_cajita_propina)
  values (p_id_venta, p_id_negocio, p_id_usuario, coalesce(p_tipo_entrega, 'local'), p_sub_tipo_entrega,
          coalesce(p_subtotal, 0), coalesce(p_costo_envio, 0), coalesce(p_total, 0), coalesce(p_descuento, 0),
          p_id_cupon, coalesce(p_puntos_canjeados, 0), coalesce(p_descuento_puntos, 0), coalesce(p_cargo_extra, 0),
          p_cargo_extra_porcentaje, p_cargo_extra_concepto, p_cargos_extra, p_id_cliente, p_id_direccion, p_id_mesa,
          coalesce(p_personas, 1), p_nombre_mostrador, coalesce(p_origen_venta, 'pos'), p_agendado_para,
          p_id_vehiculo_cliente, p_vehiculo_snapshot, coalesce(p_numero_tapetes, 4), p_observaciones_recepcion,
          coalesce(p_propina, 0), p_id_cajita_propina)
  on conflict (id_venta) do nothing
  returning id_venta into v_insertado;

  if v_insertado is null then
    select id_negocio into v_negocio from ventas where id_venta = p_id_venta;
    if v_negocio is distinct from p_id_negocio then
      raise exception 'El pedido % pertenece a otro negocio', p_id_venta using errcode = 'P0001';
    end if;
  else
    -- The lines keep the ids the device gave them.
    insert into detalles_venta (id_detalle, id_venta, id_producto, id_variante, opciones, cantidad, precio_unitario,
                                subtotal, notas_cocina, peso_gramos, unidad_medida)
    select coalesce(nullif(l ->> 'id_detalle', ''), gen_random_uuid()::text), p_id_venta,
           nullif(l ->> 'id_producto', ''), nullif(l ->> 'id_variante', ''), coalesce(l -> 'opciones', '[]'::jsonb),
           coalesce((l ->> 'cantidad')::integer, 1), coalesce((l ->> 'precio_unitario')::numeric, 0),
           coalesce((l ->> 'subtotal')::numeric, 0), l ->> 'notas', (l ->> 'peso_gramos')::numeric,
           l ->> 'unidad_medida'
    from jsonb_array_elements(coalesce(p_detalles, '[]'::jsonb)) as l;
  end if;

  return (select to_jsonb(v) || jsonb_build_object(
            'detalles_venta',
            coalesce((select jsonb_agg(to_jsonb(d) order by d.id_detalle) from detalles_venta d
                      where d.id_venta = p_id_venta), '[]'::jsonb))
          from ventas v where v.id_venta = p_id_venta);
end
$$;

-- Charges an order still waiting for payment. A repeat of a charge already applied says so
-- ("no está en pendiente_pago": the caller counts it as done); a cancelled order and a missing one are told
-- apart. A cut that does not exist fails on ventas_id_corte_fkey (23503).
create or replace function fn_cobrar_pedido_pos(
  p_id_venta text,
  p_metodo_pago text,
  p_monto_recibido numeric default 0,
  p_redondeo numeric default 0,
  p_cambio numeric default 0,
  p_id_corte text default null,
  p_id_cupon text default null,
  p_descuento numeric default 0,
  p_total numeric default null,
  p_cobro_solo_comida boolean default false
) returns jsonb
language plpgsql set search_path = public as $$
declare
  v_estado text;
  v_fila ventas;
begin
  update ventas
     set estado_venta = 'Pagada',
         metodo_pago = p_metodo_pago,
         monto_recibido = p_monto_recibido,
         redondeo = coalesce(p_redondeo, 0),
         cambio = p_cambio,
         id_corte = p_id_corte,
         id_cupon = coalesce(p_id_cupon, id_cupon),
         descuento = case when coalesce(p_descuento, 0) > 0 then p_descuento else descuento end,
         total = coalesce(p_total, total),
         monto_pagado = coalesce(p_total, total),
         cobro_solo_comida = coalesce(p_cobro_solo_comida, false)
   where id_venta = p_id_venta and estado_venta = 'pendiente_pago'
  returning * into v_fila;
  if found then
    return to_jsonb(v_fila);
  end if;

  select estado_venta into v_estado from ventas where id_venta = p_id_venta;
  if v_estado is null then
    raise exception 'La venta % no existe', p_id_venta using errcode = 'P0001';
  elsif v_estado = 'cancelada' then
    raise exception 'La venta % fue cancelada; no se puede cobrar', p_id_venta using errcode = 'P0001';
  else
    raise exception 'La venta % no está en pendiente_pago', p_id_venta using errcode = 'P0001';
  end if;
end
$$;
