-- A kitchen mark (a line or a whole ticket ready, a line put back) moves an order between its kitchen states.
-- It never brings back an order that was already delivered or cancelled: the order stays as it is and the
-- caller hears why (P0001, shown as it stands).
create or replace function fn_marcar_estado_cocina(p_id_venta text, p_estado_pedido text) returns jsonb
language plpgsql set search_path = public as $$
declare
  v ventas;
begin
  if p_estado_pedido is null or p_estado_pedido not in ('en preparación', 'preparado') then
    raise exception 'Estado de cocina no válido: %', coalesce(p_estado_pedido, '') using errcode = 'P0001';
  end if;
  select * into v from ventas where id_venta = p_id_venta for update;
  if not found then
    raise exception 'La venta % no existe', p_id_venta using errcode = 'P0001';
  elsif v.estado_pedido = 'entregado' then
    raise exception 'El pedido #% ya fue entregado', coalesce(v.folio, '') using errcode = 'P0001';
  elsif v.estado_pedido = 'cancelado' or v.estado_venta = 'cancelada' then
    raise exception 'El pedido #% está cancelado', coalesce(v.folio, '') using errcode = 'P0001';
  end if;
  update ventas set estado_pedido = p_estado_pedido where id_venta = p_id_venta returning * into v;
  return jsonb_build_object('id_venta', v.id_venta, 'estado_pedido', v.estado_pedido);
end
$$;
grant execute on function fn_marcar_estado_cocina(text, text) to authenticated, service_role;
