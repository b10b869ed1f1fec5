-- A payment on account names the paid amount the terminal read. Two terminals paying one order at once: the
-- first is applied, the second read a paid amount that is no longer there and is refused with a message its
-- cashier sees, so the order is never paid twice. A payment beyond the order's total, or on an order paid
-- already, is refused too. It runs with the owner's rights and checks its caller itself (the token's business;
-- never the kitchen's role), so the role rules on the amounts of ventas do not stand in its way.

drop function if exists fn_registrar_abono_venta(text, text, numeric, text, text, text);

create or replace function fn_registrar_abono_venta(
  p_id_operacion text,
  p_id_venta text,
  p_abono numeric,
  p_estado_venta text,
  p_id_corte text default null,
  p_metodo_pago text default null,
  p_monto_pagado_leido numeric default null
) returns jsonb
language plpgsql security definer set search_path = public, korvel_private, pg_temp as $$
declare
  v_venta ventas;
  v_previo jsonb;
  v_rol text;
  v_pagado numeric;
  v_nuevo numeric;
  v_resultado jsonb;
begin
  if nullif(btrim(p_id_operacion), '') is null then
    raise exception 'El abono no tiene id de operación' using errcode = 'P0001';
  end if;
  select * into v_venta from ventas where id_venta = p_id_venta for update;
  if not found or not korvel_private.puede_negocio(v_venta.id_negocio) then
    raise exception 'La venta % no existe', p_id_venta using errcode = 'P0001';
  end if;
  -- As the role rule on the amounts of ventas: the kitchen follows orders, it never takes their money.
  v_rol := korvel_private.rol_en_negocio(v_venta.id_negocio);
  if v_rol = 'cocinero' then
    raise exception 'La cocina no puede registrar abonos' using errcode = '42501';
  end if;
  if p_abono is null or p_abono < 0 then
    raise exception 'El abono debe ser un monto positivo' using errcode = '22023';
  end if;
  v_previo := korvel_private.operacion_aplicada(p_id_operacion, v_venta.id_negocio);
  if v_previo is not null then
    return v_previo;
  end if;
  if p_monto_pagado_leido is null then
    raise exception 'El abono no dice cuánto había pagado el pedido' using errcode = '22023';
  end if;
  if v_venta.estado_venta = 'cancelada' then
    raise exception 'La venta % fue cancelada; no recibe abonos', p_id_venta using errcode = 'P0001';
  end if;
  v_pagado := round(coalesce(v_venta.monto_pagado, 0), 2);
  if v_venta.estado_venta = 'Pagada' then
    raise exception 'El pedido ya fue pagado en otra terminal; vuelve a abrirlo.'
      using errcode = 'P0001', hint = 'abono_pagado';
  end if;
  if v_pagado <> round(p_monto_pagado_leido, 2) then
    raise exception 'El pedido recibió otro pago en otra terminal; vuelve a abrirlo.'
      using errcode = 'P0001', hint = 'abono_desfasado';
  end if;
  v_nuevo := v_pagado + round(p_abono, 2);
  if v_nuevo > round(coalesce(v_venta.total, 0), 2) then
    raise exception 'El abono rebasa lo que falta por pagar del pedido.'
      using errcode = 'P0001', hint = 'abono_excedido';
  end if;
  update ventas
     set monto_pagado = v_nuevo,
         estado_venta = p_estado_venta,
         id_corte = nullif(btrim(p_id_corte), ''),
         metodo_pago = p_metodo_pago,
         monto_recibido = case when p_estado_venta = 'Pagada' then v_nuevo else monto_recibido end,
         cambio = case when p_estado_venta = 'Pagada' then 0 else cambio end,
         redondeo = case when p_estado_venta = 'Pagada' then 0 else redondeo end
   where id_venta = p_id_venta;
  if p_estado_venta = 'Pagada' then
    update citas_agenda set estado_cita = 'confirmada' where id_venta = p_id_venta;
  end if;
  v_resultado := jsonb_build_object('id_venta', p_id_venta, 'monto_pagado', v_nuevo, 'estado_venta', p_estado_venta);
  perform korvel_private.registrar_operacion(p_id_operacion, v_venta.id_negocio, 'abono', p_id_venta, v_resultado);
  return v_resultado;
end
$$;
revoke all on function fn_registrar_abono_venta(text, text, numeric, text, text, text, numeric) from public;
grant execute on function fn_registrar_abono_venta(text, text, numeric, text, text, text, numeric) to authenticated,
  service_role;
