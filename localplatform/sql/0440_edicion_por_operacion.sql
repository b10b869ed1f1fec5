-- Editing an order is applied once however often it arrives: with p_id_operacion, a repeat of that same edit
-- (a resend whose first answer was lost, or a second press on a line's cancellation) answers as the first one
-- did, so the overpayment it reported is reported again and its refund, keyed by the same facts, is booked
-- once. Without an id an edit behaves as before.

drop function if exists fn_editar_pedido_pos(text, numeric, numeric, jsonb, numeric, text, text, text, text, jsonb,
                                             text, text, text, numeric, numeric, text, jsonb, text, jsonb, integer,
                                             text, numeric, numeric, text, integer, numeric, text);
create or replace function fn_editar_pedido_pos(
  p_id_venta text,
  p_subtotal numeric default 0,
  p_total numeric default 0,
  p_detalles jsonb default '[]'::jsonb,
  p_costo_envio numeric default 0,
  p_tipo_entrega text default 'local',
  p_sub_tipo_entrega text default null,
  p_id_cliente text default null,
  p_id_direccion text default null,
  p_direccion_entrega_snapshot jsonb default null,
  p_nombre_cliente_mostrador text default null,
  p_id_mesa text default null,
  p_agendado_para text default null,
  p_cargo_extra numeric default 0,
  p_cargo_extra_porcentaje numeric default null,
  p_cargo_extra_concepto text default null,
  p_cargos_extra jsonb default null,
  p_id_vehiculo_cliente text default null,
  p_vehiculo_snapshot jsonb default null,
  p_numero_tapetes integer default 4,
  p_observaciones_recepcion text default null,
  p_propina numeric default 0,
  p_descuento numeric default 0,
  p_id_cupon text default null,
  p_puntos_canjeados integer default 0,
  p_descuento_puntos numeric default 0,
  p_id_cajita_propina text default null,
  p_id_operacion text default null
) returns jsonb
language plpgsql set search_path = public, korvel_private, pg_temp as $$
declare
  v ventas;
  v_total numeric := coalesce(p_total, 0);
  v_pagado numeric;
  v_devolver numeric := 0;
  v_recobro boolean := false;
  v_agendado timestamptz := korvel_private.fn_lp_hora_local(p_agendado_para);
  v_ids text[];
  v_previo jsonb;
  v_respuesta jsonb;
begin
  select * into v from ventas where id_venta = p_id_venta for update;
  if not found then
    raise exception 'La venta % no existe', p_id_venta using errcode = 'P0001';
  end if;
  -- A repeat of an edit that went through (its answer was lost) gets that answer again, refund included.
  v_previo := korvel_private.operacion_aplicada(p_id_operacion, v.id_negocio);
  if v_previo is not null then
    return v_previo;
  elsif v.estado_venta = 'cancelada' then
    raise exception 'La venta % está cancelada; no se puede editar', p_id_venta using errcode = 'P0001';
  end if;

  v_pagado := coalesce(v.monto_pagado, 0);
  if v_pagado > v_total + 0.005 then
    v_devolver := round(v_pagado - v_total, 2);
    v_pagado := v_total;
  elsif lower(v.estado_venta) = 'pagada' and v_total > v_pagado + 0.005 then
    v_recobro := true;
  end if;

  select coalesce(array_agg(l ->> 'id_detalle'), '{}') into v_ids
    from jsonb_array_elements(coalesce(p_detalles, '[]'::jsonb)) as l
   where coalesce(l ->> 'id_detalle', '') <> '';
  delete from detalles_venta where id_venta = p_id_venta and not (id_detalle = any (v_ids));
  insert into detalles_venta (id_detalle, id_venta, id_producto, id_variante, opciones, cantidad, precio_unitario,
                              subtotal, notas_cocina, peso_gramos, unidad_medida)
  select coalesce(nullif(l ->> 'id_detalle', ''), gen_random_uuid()::text), p_id_venta,
         nullif(l ->> 'id_producto', ''), nullif(l ->> 'id_variante', ''), coalesce(l -> 'opciones', '[]'::jsonb),
         coalesce((l ->> 'cantidad')::integer, 1), coalesce((l ->> 'precio_unitario')::numeric, 0),
         coalesce((l ->> 'subtotal')::numeric, 0), l ->> 'notas', (l ->> 'peso_gramos')::numeric,
         l ->> 'unidad_medida'
    from jsonb_array_elements(coalesce(p_detalles, '[]'::jsonb)) as l
  on conflict (id_detalle) do update
     set id_producto = excluded.id_producto, id_variante = excluded.id_variante, opciones = excluded.opciones,
         cantidad = excluded.cantidad, precio_unitario = excluded.precio_unitario, subtotal = excluded.subtotal,
         notas_cocina = excluded.notas_cocina, peso_gramos = excluded.peso_gramos,
         unidad_medida = excluded.unidad_medida
   where detalles_venta.id_venta = p_id_venta;

  update ventas
     set subtotal = coalesce(p_subtotal, 0), total = v_total, costo_envio = coalesce(p_costo_envio, 0),
         tipo_entrega = coalesce(p_tipo_entrega, tipo_entrega), sub_tipo_entrega = p_sub_tipo_entrega,
         id_cliente = p_id_cliente, id_direccion = p_id_direccion,
         direccion_entrega_snapshot = p_direccion_entrega_snapshot,
         nombre_cliente_mostrador = p_nombre_cliente_mostrador, id_mesa = p_id_mesa,
         agendado_para = v_agendado, cargo_extra = coalesce(p_cargo_extra, 0),
         cargo_extra_porcentaje = p_cargo_extra_porcentaje, cargo_extra_concepto = p_cargo_extra_concepto,
         cargos_extra = p_cargos_extra, id_vehiculo_cliente = p_id_vehiculo_cliente,
         vehiculo_snapshot = p_vehiculo_snapshot, numero_tapetes = coalesce(p_numero_tapetes, 4),
         observaciones_recepcion = p_observaciones_recepcion, propina = coalesce(p_propina, 0),
         descuento = coalesce(p_descuento, 0), id_cupon = p_id_cupon,
         puntos_canjeados = coalesce(p_puntos_canjeados, 0), descuento_puntos = coalesce(p_descuento_puntos, 0),
         id_cajita_propina = p_id_cajita_propina, monto_pagado = v_pagado,
         estado_venta = case when v_recobro then 'pendiente_pago' else estado_venta end
   where id_venta = p_id_venta;

  if v_agendado is not null then
    update citas_agenda
       set fecha_servicio = (v_agendado at time zone 'America/Mexico_City')::date,
           hora_servicio = date_trunc('minute', (v_agendado at time zone 'America/Mexico_City')::time)
     where id_venta = p_id_venta;
  end if;

  v_respuesta := jsonb_build_object('requiere_recobro', v_recobro, 'total_anterior', v.total,
                                    'monto_devolver', v_devolver);
  perform korvel_private.registrar_operacion(p_id_operacion, v.id_negocio, 'edicion', p_id_venta, v_respuesta);
  return v_respuesta;
end
$$;
grant execute on function fn_editar_pedido_pos(text, numeric, numeric, jsonb, numeric, text, text, text, text, jsonb,
                                               text, text, text, numeric, numeric, text, jsonb, text, jsonb, integer,
                                               text, numeric, numeric, text, integer, numeric, text, text)
  to authenticated, service_role;
