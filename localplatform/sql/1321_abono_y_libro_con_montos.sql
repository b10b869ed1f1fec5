-- A payment on account takes a checked amount and never its state from the caller: the order is "Pagada"
-- once its total is paid and keeps its own pending state before (the state argument stays for the clients
-- that send it, unread). The ledger's entries take checked amounts.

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
  v_abono numeric;
  v_leido numeric;
  v_estado text;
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
  v_abono := korvel_private.monto_valido(p_abono, 'El abono', true);
  v_previo := korvel_private.operacion_aplicada(p_id_operacion, v_venta.id_negocio);
  if v_previo is not null then
    return v_previo;
  end if;
  if p_monto_pagado_leido is null then
    raise exception 'El abono no dice cuánto había pagado el pedido' using errcode = '22023';
  end if;
  v_leido := korvel_private.monto_valido(p_monto_pagado_leido, 'Lo pagado que leyó el abono');
  if v_venta.estado_venta = 'cancelada' then
    raise exception 'La venta % fue cancelada; no recibe abonos', p_id_venta using errcode = 'P0001';
  end if;
  v_pagado := round(coalesce(v_venta.monto_pagado, 0), 2);
  if v_venta.estado_venta = 'Pagada' then
    raise exception 'El pedido ya fue pagado en otra terminal; vuelve a abrirlo.'
      using errcode = 'P0001', hint = 'abono_pagado';
  end if;
  if v_pagado <> v_leido then
    raise exception 'El pedido recibió otro pago en otra terminal; vuelve a abrirlo.'
      using errcode = 'P0001', hint = 'abono_desfasado';
  end if;
  v_nuevo := v_pagado + v_abono;
  if v_nuevo > round(coalesce(v_venta.total, 0), 2) then
    raise exception 'El abono rebasa lo que falta por pagar del pedido.'
      using errcode = 'P0001', hint = 'abono_excedido';
  end if;
  -- The state follows from what is paid: paid once the total is, the order's own pending state before.
  v_estado := case when v_nuevo >= round(coalesce(v_venta.total, 0), 2) then 'Pagada'
                   else coalesce(nullif(btrim(v_venta.estado_venta), ''), 'pendiente_pago') end;
  update ventas
     set monto_pagado = v_nuevo,
         estado_venta = v_estado,
         id_corte = nullif(btrim(p_id_corte), ''),
         metodo_pago = p_metodo_pago,
         monto_recibido = case when v_estado = 'Pagada' then v_nuevo else monto_recibido end,
         cambio = case when v_estado = 'Pagada' then 0 else cambio end,
         redondeo = case when v_estado = 'Pagada' then 0 else redondeo end
   where id_venta = p_id_venta;
  if v_estado = 'Pagada' then
    update citas_agenda set estado_cita = 'confirmada' where id_venta = p_id_venta;
  end if;
  v_resultado := jsonb_build_object('id_venta', p_id_venta, 'monto_pagado', v_nuevo, 'estado_venta', v_estado);
  perform korvel_private.registrar_operacion(p_id_operacion, v_venta.id_negocio, 'abono', p_id_venta, v_resultado);
  return v_resultado;
end
$$;
revoke all on function fn_registrar_abono_venta(text, text, numeric, text, text, text, numeric) from public;
grant execute on function fn_registrar_abono_venta(text, text, numeric, text, text, text, numeric) to authenticated,
  service_role;

create or replace function fn_erp_registrar_transaccion(p_transaccion jsonb, p_edicion boolean default false,
                                                        p_concepto_salida text default null) returns jsonb
language plpgsql security definer set search_path = public, korvel_private, pg_temp as $$
declare
  v_negocio text := p_transaccion ->> 'id_negocio';
  v_guardada boolean := exists (select 1 from erp_transacciones
                                 where id_transaccion = nullif(btrim(p_transaccion ->> 'id_transaccion'), ''));
begin
  if v_negocio is null or not korvel_private.puede_negocio(v_negocio)
     or not korvel_private.actua_con_rol(v_negocio, '{libro,cajero}')
     or (coalesce(p_edicion, v_guardada) and not korvel_private.actua_con_rol(v_negocio, '{libro}')) then
    raise exception 'Tu rol no registra movimientos en el libro de este negocio' using errcode = '42501';
  end if;
  -- An entry of 0 is kept (a payroll whose net is 0 still books its expense); an absent amount takes the
  -- column's default.
  if jsonb_typeof(p_transaccion -> 'monto') is distinct from 'null' and p_transaccion ? 'monto' then
    p_transaccion := p_transaccion
      || jsonb_build_object('monto', korvel_private.monto_json(p_transaccion, 'monto', 'El monto del movimiento'));
  end if;
  return korvel_private.fn_lp_registrar_transaccion_sin_rol(p_transaccion, p_edicion, p_concepto_salida);
end
$$;
