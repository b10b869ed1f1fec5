-- What the consumer app and the staff's phones would send a business, for the stand-in only: no consumer app
-- or staff phone runs here, so scripts/platform (place-order, place-reservation, place-request) and the
-- program tests place them with these, and the counter's bell rings as it would for the real ones. Each
-- returns the id it placed; the row triggers ring the doorbells, requests go straight into the realtime tree.

-- An order of the consumer app, to pick up and pay at the counter, under its own folio: two of the first product
-- and one of each other, the products given or else the business's first two by name.
create or replace function korvel_private.fn_lp_pedido_app_de_prueba(p_id_negocio text,
                                                                      p_productos text[] default null,
                                                                      p_cliente text default 'Mariana Peña',
                                                                      p_telefono text default '5544332211')
returns text language plpgsql security definer set search_path = public, korvel_private, pg_temp as $$
declare
  v_id text := 'app-' || replace(gen_random_uuid()::text, '-', '');
  v_total numeric := 0;
  v_lineas int := 0;
  v_producto record;
begin
  if not exists (select 1 from negocios where id = p_id_negocio) then
    raise exception 'no business %', p_id_negocio;
  end if;
  insert into ventas (id_venta, id_negocio, tipo_entrega, sub_tipo_entrega, estado_venta, estado_pedido, metodo_pago,
                      origen_venta, nombre_cliente_mostrador, telefono_cliente)
  values (v_id, p_id_negocio, 'llevar', 'pasa', 'pendiente_pago', 'recibido', 'efectivo', 'b2c', p_cliente,
          p_telefono);
  for v_producto in
    select id, precio_base from productos
     where id_negocio = p_id_negocio and (p_productos is null or id = any (p_productos))
     order by case when p_productos is null then 0 else array_position(p_productos, id) end, nombre, id
     limit case when p_productos is null then 2 end
  loop
    v_lineas := v_lineas + 1;
    insert into detalles_venta (id_venta, id_producto, cantidad, precio_unitario, subtotal)
    values (v_id, v_producto.id, case when v_lineas = 1 then 2 else 1 end, v_producto.precio_base,
            v_producto.precio_base * case when v_lineas = 1 then 2 else 1 end);
    v_total := v_total + v_producto.precio_base * case when v_lineas = 1 then 2 else 1 end;
  end loop;
  if v_lineas = 0 then
    raise exception 'business % has no products to order', p_id_negocio;
  end if;
  update ventas set subtotal = v_total, total = v_total where id_venta = v_id;
  return v_id;
end
$$;

-- A table reservation made in the consumer app, waiting for the counter's confirmation: `p_dias` days ahead at
-- 20:00 (Mexico City), two people, no table yet.
create or replace function korvel_private.fn_lp_reservacion_app_de_prueba(p_id_negocio text, p_dias integer default 1,
                                                                           p_cliente text default 'Mariana Peña',
                                                                           p_telefono text default '5544332211')
returns text language plpgsql security definer set search_path = public, korvel_private, pg_temp as $$
declare
  v_id text := 'reserva-' || replace(gen_random_uuid()::text, '-', '');
begin
  if not exists (select 1 from negocios where id = p_id_negocio) then
    raise exception 'no business %', p_id_negocio;
  end if;
  insert into reservaciones (id, id_negocio, nombre_cliente, telefono_cliente, fecha_hora, numero_personas, estatus,
                             origen)
  values (v_id, p_id_negocio, p_cliente, p_telefono,
          ((current_date + p_dias) + time '20:00') at time zone 'America/Mexico_City', 2, 'pendiente', 'b2c');
  return v_id;
end
$$;

-- A staff member's request for an administrator's consent, as their phone writes it under
-- negocios/<business>/solicitudes_cancelacion/<id>: 'salida_caja' takes `p_monto` out of their register for
-- `p_motivo`; 'total' cancels the business's newest open order of the consumer app (none: an error).
create or replace function korvel_private.fn_lp_solicitud_de_prueba(p_id_negocio text, p_tipo text,
                                                                     p_id_empleado text, p_monto numeric default 150.50,
                                                                     p_motivo text default 'Compra de gas')
returns text language plpgsql security definer set search_path = public, korvel_private, pg_temp as $$
declare
  v_nombre text;
  v_id text;
  v_folio text := '';
  v_total numeric := p_monto;
  v_motivo text := p_motivo;
begin
  select nombre_pos into v_nombre from empleados_negocio where id = p_id_empleado and id_negocio = p_id_negocio;
  if v_nombre is null then
    raise exception 'no staff member % in business %', p_id_empleado, p_id_negocio;
  end if;
  if p_tipo = 'salida_caja' then
    v_id := 'salida_' || replace(gen_random_uuid()::text, '-', '');
  elsif p_tipo = 'total' then
    select id_venta, coalesce(folio, ''), total into v_id, v_folio, v_total
      from ventas
     where id_negocio = p_id_negocio and origen_venta = 'b2c' and estado_venta <> 'cancelada'
       and estado_pedido not in ('cancelado', 'entregado')
     order by creado_en desc limit 1;
    if v_id is null then
      raise exception 'business % has no open app order to cancel', p_id_negocio;
    end if;
    v_motivo := 'El cliente ya no lo quiere';
  else
    raise exception 'unknown request kind %', p_tipo;
  end if;
  perform fn_lp_escribir_rtdb('negocios/' || p_id_negocio || '/solicitudes_cancelacion/' || v_id,
    jsonb_build_object('idNegocio', p_id_negocio, 'folio', v_folio, 'estado', 'pendiente', 'tipo', p_tipo,
                       'motivo', v_motivo, 'solicitadoPor', v_nombre, 'solicitadoPorId', p_id_empleado,
                       'total', v_total, 'creadoEn', fn_lp_epoch_ms()));
  return v_id;
end
$$;

revoke all on function korvel_private.fn_lp_pedido_app_de_prueba(text, text[], text, text) from public;
revoke all on function korvel_private.fn_lp_reservacion_app_de_prueba(text, integer, text, text) from public;
revoke all on function korvel_private.fn_lp_solicitud_de_prueba(text, text, text, numeric, text) from public;
