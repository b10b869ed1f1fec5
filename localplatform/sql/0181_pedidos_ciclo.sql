-- An order's life after creation: editing, delivering, car-wash phases, confirming a return, and merging
-- orders. Each runs in one transaction under a lock on the rows it changes; refusals are P0001 with a text
-- the counter shows as it stands.

-- The scheduled time of an edit comes as the device's wall time without a zone: it is Mexico City time. A
-- text that carries a zone is read with it.
create or replace function korvel_private.fn_lp_hora_local(p_texto text) returns timestamptz
language sql immutable as $$
  select case
    when p_texto is null or btrim(p_texto) = '' then null
    when btrim(p_texto) ~ '(Z|z|[+-][0-9]{2}(:?[0-9]{2})?)$' then btrim(p_texto)::timestamptz
    else btrim(p_texto)::timestamp at time zone 'America/Mexico_City'
  end
$$;
grant execute on function korvel_private.fn_lp_hora_local(text) to authenticated, service_role;

-- Replaces the lines and amounts of a stored order. Lines keep the ids the device gave them, and a kept
-- line keeps its kitchen and payment flags. What was paid is compared with the new total on the row as it
-- stands: an overpayment is reported as `monto_devolver` (and no longer counted as paid, so a repeat reports
-- nothing more), a paid order that now costs more waits for payment again (`requiere_recobro`).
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
  p_id_cajita_propina text default null
) returns jsonb
language plpgsql set search_path = public as $$
declare
  v ventas;
  v_total numeric := coalesce(p_total, 0);
  v_pagado numeric;
  v_devolver numeric := 0;
  v_recobro boolean := false;
  v_agendado timestamptz := korvel_private.fn_lp_hora_local(p_agendado_para);
  v_ids text[];
begin
  select * into v from ventas where id_venta = p_id_venta for update;
  if not found then
    raise exception 'La venta % no existe', p_id_venta using errcode = 'P0001';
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

  return jsonb_build_object('requiere_recobro', v_recobro, 'total_anterior', v.total,
                            'monto_devolver', v_devolver);
end
$$;

-- Marks an order delivered. A repeat (a queued delivery replayed after the first one got through) changes
-- nothing but a driver's name it brings.
create or replace function fn_marcar_entregado(p_id_venta text, p_nombre_repartidor text default null)
returns jsonb
language plpgsql set search_path = public as $$
declare
  v ventas;
begin
  select * into v from ventas where id_venta = p_id_venta for update;
  if not found then
    raise exception 'La venta % no existe', p_id_venta using errcode = 'P0001';
  elsif v.estado_venta = 'cancelada' or v.estado_pedido = 'cancelado' then
    raise exception 'La venta % está cancelada', p_id_venta using errcode = 'P0001';
  end if;
  update ventas
     set estado_pedido = 'entregado',
         nombre_repartidor = coalesce(nullif(btrim(p_nombre_repartidor), ''), nombre_repartidor),
         entregado_en = coalesce(entregado_en, now())
   where id_venta = p_id_venta
  returning * into v;
  return to_jsonb(v);
end
$$;

-- A car wash moves start -> end -> hand-over, each once and in that order.
create or replace function fn_avanzar_fase_lavado(p_id_venta text, p_fase text) returns jsonb
language plpgsql set search_path = public as $$
declare
  v ventas;
begin
  select * into v from ventas where id_venta = p_id_venta for update;
  if not found then
    raise exception 'La venta % no existe', p_id_venta using errcode = 'P0001';
  elsif v.estado_venta = 'cancelada' then
    raise exception 'La venta % está cancelada', p_id_venta using errcode = 'P0001';
  end if;
  if p_fase = 'iniciar_lavado' then
    if v.inicio_lavado_en is not null then
      raise exception 'El lavado ya se había iniciado' using errcode = 'P0001';
    end if;
    update ventas set inicio_lavado_en = now(), estado_pedido = 'en preparación' where id_venta = p_id_venta
    returning * into v;
  elsif p_fase = 'terminar_lavado' then
    if v.inicio_lavado_en is null then
      raise exception 'No se puede terminar un lavado que no ha iniciado' using errcode = 'P0001';
    elsif v.fin_lavado_en is not null then
      raise exception 'El lavado ya se había terminado' using errcode = 'P0001';
    end if;
    update ventas set fin_lavado_en = now(), estado_pedido = 'preparado' where id_venta = p_id_venta
    returning * into v;
  elsif p_fase = 'entregar' then
    if v.fin_lavado_en is null then
      raise exception 'No se puede entregar un vehículo cuyo lavado no ha terminado' using errcode = 'P0001';
    elsif v.entregado_en is not null then
      raise exception 'El vehículo ya se había entregado' using errcode = 'P0001';
    end if;
    update ventas set entregado_en = now(), estado_pedido = 'entregado' where id_venta = p_id_venta
    returning * into v;
  else
    raise exception 'Fase de lavado desconocida: %', coalesce(p_fase, '') using errcode = 'P0001';
  end if;
  return to_jsonb(v);
end
$$;

-- The customer did not receive the order and it came back: it is cancelled, and the driver who took it out
-- is paid the delivery fee from the open cut (once: the movement's id comes from the order).
create or replace function fn_confirmar_devolucion_pedido(p_id_venta text) returns jsonb
language plpgsql set search_path = public as $$
declare
  v ventas;
  v_corte text;
begin
  select * into v from ventas where id_venta = p_id_venta for update;
  if not found then
    raise exception 'La venta % no existe', p_id_venta using errcode = 'P0001';
  elsif v.estado_venta = 'cancelada' then
    raise exception 'La venta % ya está cancelada', p_id_venta using errcode = 'P0001';
  end if;
  update ventas
     set estado_venta = 'cancelada', estado_pedido = 'cancelado',
         motivo_cancelacion = coalesce(nullif(motivo_cancelacion, ''), 'Devolución: el cliente no recibió el pedido')
   where id_venta = p_id_venta
  returning * into v;
  update citas_agenda set estado_cita = 'cancelada' where id_venta = p_id_venta;

  if coalesce(v.costo_envio, 0) > 0 then
    select c.id_corte into v_corte from cortes_caja c
     where c.id_negocio = v.id_negocio and c.estado = 'abierta'
     order by (c.id_corte = v.id_corte) desc, c.fecha_apertura desc
     limit 1;
    if v_corte is not null then
      insert into movimientos_caja (id_movimiento, id_corte, id_negocio, id_usuario, monto, tipo, concepto,
                                    metodo_pago, subtipo_salida, id_venta)
      values (md5('devolucion-envio:' || p_id_venta), v_corte, v.id_negocio, coalesce(v.id_usuario, 'sistema'),
              v.costo_envio, 'salida', 'Pago envío repartidor devolución pedido #' || coalesce(v.folio, ''),
              'efectivo', 'envio_repartidor', p_id_venta)
      on conflict (id_movimiento) do nothing;
    end if;
  end if;
  return to_jsonb(v);
end
$$;

-- Locks an order for a merge and refuses one that cannot take part.
create or replace function korvel_private.fn_lp_venta_para_fusion(p_id_venta text) returns ventas
language plpgsql set search_path = public as $$
declare
  v ventas;
begin
  select * into v from ventas where id_venta = p_id_venta for update;
  if not found then
    raise exception 'La venta % no existe', p_id_venta using errcode = 'P0001';
  elsif v.estado_venta = 'cancelada' then
    raise exception 'El pedido #% está cancelado; no se puede fusionar', coalesce(v.folio, p_id_venta)
      using errcode = 'P0001';
  end if;
  return v;
end
$$;
grant execute on function korvel_private.fn_lp_venta_para_fusion(text) to authenticated, service_role;

-- Moves every line, amount and paid amount of the secondary order into the main one; the secondary stays,
-- cancelled and empty, naming the order it went into. Rows are locked in id order so two merges of the same
-- pair cannot deadlock.
create or replace function fn_fusionar_dos_ventas(p_id_venta_principal text, p_id_venta_secundaria text,
                                                  p_id_usuario text default null) returns jsonb
language plpgsql set search_path = public as $$
declare
  p ventas;
  s ventas;
  v_pagado numeric;
  v_total numeric;
begin
  if p_id_venta_principal is null or p_id_venta_principal = p_id_venta_secundaria then
    raise exception 'Un pedido no puede fusionarse consigo mismo' using errcode = 'P0001';
  end if;
  if p_id_venta_principal < p_id_venta_secundaria then
    p := korvel_private.fn_lp_venta_para_fusion(p_id_venta_principal);
    s := korvel_private.fn_lp_venta_para_fusion(p_id_venta_secundaria);
  else
    s := korvel_private.fn_lp_venta_para_fusion(p_id_venta_secundaria);
    p := korvel_private.fn_lp_venta_para_fusion(p_id_venta_principal);
  end if;
  if p.id_negocio is distinct from s.id_negocio then
    raise exception 'Los pedidos son de negocios distintos' using errcode = 'P0001';
  end if;

  update detalles_venta set id_venta = p.id_venta where id_venta = s.id_venta;
  v_total := coalesce(p.total, 0) + coalesce(s.total, 0);
  v_pagado := coalesce(p.monto_pagado, 0) + coalesce(s.monto_pagado, 0);
  update ventas
     set subtotal = coalesce(subtotal, 0) + coalesce(s.subtotal, 0), total = v_total,
         descuento = coalesce(descuento, 0) + coalesce(s.descuento, 0),
         descuento_puntos = coalesce(descuento_puntos, 0) + coalesce(s.descuento_puntos, 0),
         puntos_canjeados = coalesce(puntos_canjeados, 0) + coalesce(s.puntos_canjeados, 0),
         costo_envio = coalesce(costo_envio, 0) + coalesce(s.costo_envio, 0),
         cargo_extra = coalesce(cargo_extra, 0) + coalesce(s.cargo_extra, 0),
         propina = coalesce(propina, 0) + coalesce(s.propina, 0), iva = coalesce(iva, 0) + coalesce(s.iva, 0),
         total_pos = case when total_pos is null and s.total_pos is null then null
                          else coalesce(total_pos, 0) + coalesce(s.total_pos, 0) end,
         monto_pagado = v_pagado,
         personas = greatest(coalesce(personas, 1), 1) + greatest(coalesce(s.personas, 1), 1),
         id_cliente = coalesce(id_cliente, s.id_cliente),
         nombre_cliente_mostrador = coalesce(nombre_cliente_mostrador, s.nombre_cliente_mostrador),
         telefono_cliente = coalesce(telefono_cliente, s.telefono_cliente),
         estado_venta = case when v_pagado + 0.005 < v_total then 'pendiente_pago' else estado_venta end
   where id_venta = p.id_venta;
  update ventas
     set estado_venta = 'cancelada', estado_pedido = 'cancelado',
         motivo_cancelacion = 'Fusionado en pedido #' || coalesce(p.folio, p.id_venta)
           || coalesce(' por ' || nullif(p_id_usuario, ''), ''),
         subtotal = 0, total = 0, descuento = 0, descuento_puntos = 0, costo_envio = 0, cargo_extra = 0,
         propina = 0, iva = 0, total_pos = null, monto_pagado = 0
   where id_venta = s.id_venta;
  update citas_agenda set estado_cita = 'cancelada' where id_venta = s.id_venta;
  return (select to_jsonb(x) from ventas x where x.id_venta = p.id_venta);
end
$$;

-- Adds the lines and amounts of a new ticket to an existing order. The lines carry the device's ids: a
-- repeat whose lines are all there already adds nothing.
create or replace function fn_fusionar_productos_en_venta(
  p_id_venta_principal text,
  p_detalles jsonb default '[]'::jsonb,
  p_subtotal_adicional numeric default 0,
  p_total_adicional numeric default 0,
  p_cargo_extra numeric default 0,
  p_propina numeric default 0,
  p_id_vehiculo_cliente text default null,
  p_vehiculo_snapshot jsonb default null,
  p_numero_tapetes integer default null,
  p_observaciones_recepcion text default null,
  p_id_mesa text default null,
  p_id_cliente text default null,
  p_telefono_cliente text default null
) returns jsonb
language plpgsql set search_path = public as $$
declare
  p ventas;
  v_nuevas integer;
  v_total numeric;
begin
  p := korvel_private.fn_lp_venta_para_fusion(p_id_venta_principal);
  select count(*) into v_nuevas
    from jsonb_array_elements(coalesce(p_detalles, '[]'::jsonb)) as l
   where coalesce(l ->> 'id_detalle', '') = ''
      or not exists (select 1 from detalles_venta d where d.id_detalle = l ->> 'id_detalle');
  if v_nuevas = 0 and jsonb_array_length(coalesce(p_detalles, '[]'::jsonb)) > 0 then
    return to_jsonb(p);
  end if;

  insert into detalles_venta (id_detalle, id_venta, id_producto, id_variante, opciones, cantidad, precio_unitario,
                              subtotal, notas_cocina, peso_gramos, unidad_medida)
  select coalesce(nullif(l ->> 'id_detalle', ''), gen_random_uuid()::text), p.id_venta,
         nullif(l ->> 'id_producto', ''), nullif(l ->> 'id_variante', ''), coalesce(l -> 'opciones', '[]'::jsonb),
         coalesce((l ->> 'cantidad')::integer, 1), coalesce((l ->> 'precio_unitario')::numeric, 0),
         coalesce((l ->> 'subtotal')::numeric, 0), l ->> 'notas', (l ->> 'peso_gramos')::numeric,
         l ->> 'unidad_medida'
    from jsonb_array_elements(coalesce(p_detalles, '[]'::jsonb)) as l;

  v_total := coalesce(p.total, 0) + coalesce(p_total_adicional, 0);
  update ventas
     set subtotal = coalesce(subtotal, 0) + coalesce(p_subtotal_adicional, 0), total = v_total,
         total_pos = case when total_pos is null then null else total_pos + coalesce(p_subtotal_adicional, 0) end,
         cargo_extra = coalesce(cargo_extra, 0) + coalesce(p_cargo_extra, 0),
         propina = coalesce(propina, 0) + coalesce(p_propina, 0),
         id_vehiculo_cliente = coalesce(p_id_vehiculo_cliente, id_vehiculo_cliente),
         vehiculo_snapshot = coalesce(p_vehiculo_snapshot, vehiculo_snapshot),
         numero_tapetes = coalesce(p_numero_tapetes, numero_tapetes),
         observaciones_recepcion = coalesce(p_observaciones_recepcion, observaciones_recepcion),
         id_mesa = coalesce(p_id_mesa, id_mesa), id_cliente = coalesce(p_id_cliente, id_cliente),
         telefono_cliente = coalesce(p_telefono_cliente, telefono_cliente),
         estado_venta = case when coalesce(monto_pagado, 0) + 0.005 < v_total then 'pendiente_pago'
                             else estado_venta end
   where id_venta = p.id_venta;
  return (select to_jsonb(x) from ventas x where x.id_venta = p.id_venta);
end
$$;
