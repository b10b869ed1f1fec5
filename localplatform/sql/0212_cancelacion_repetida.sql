-- Cancelling an order is applied once however often it arrives: with p_id_operacion, a repeat of that same
-- cancellation (a resend whose first answer was lost) answers the cancelled order as the first time did; any
-- other cancellation of a cancelled order still says "ya está cancelada".

drop function if exists fn_cancelar_pedido(text, text);
create or replace function fn_cancelar_pedido(p_id_venta text, p_motivo text default null,
                                              p_id_operacion text default null) returns jsonb
language plpgsql set search_path = public, korvel_private, pg_temp as $$
declare
  v_estado text;
  v_negocio text;
  v_fila ventas;
  v_previo jsonb;
begin
  select estado_venta, id_negocio into v_estado, v_negocio from ventas where id_venta = p_id_venta for update;
  if v_estado is null then
    raise exception 'La venta % no existe', p_id_venta using errcode = 'P0001';
  elsif v_estado = 'cancelada' then
    v_previo := korvel_private.operacion_aplicada(p_id_operacion, v_negocio);
    if v_previo is not null then
      return v_previo;
    end if;
    raise exception 'La venta % ya está cancelada', p_id_venta using errcode = 'P0001';
  end if;
  update ventas
     set estado_venta = 'cancelada', estado_pedido = 'cancelado', motivo_cancelacion = p_motivo
   where id_venta = p_id_venta
  returning * into v_fila;
  update citas_agenda set estado_cita = 'cancelada' where id_venta = p_id_venta;
  perform korvel_private.registrar_operacion(p_id_operacion, v_negocio, 'cancelacion', p_id_venta, to_jsonb(v_fila));
  return to_jsonb(v_fila);
end
$$;
grant execute on function fn_cancelar_pedido(text, text, text) to authenticated, service_role;
