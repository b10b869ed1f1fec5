-- What the platform bills a business (its debt, the debt's limit, the subscription and its cycle, the markup and
-- the orders counted in the cycle) is the platform's to write: a caller of the business reads it and changes the
-- rest of its own row. A business written through the API starts with the platform's defaults.

create or replace function korvel_private.fn_lp_cifras_de_plataforma() returns trigger
language plpgsql set search_path = public, korvel_private, pg_temp as $$
begin
  -- The platform's own procedures write them; a caller's direct write does not.
  if current_user not in ('anon', 'authenticated') then
    return new;
  end if;
  if tg_op = 'INSERT' then
    new.deuda_plataforma := 0;
    new.limite_deuda := null;
    new.markup_acumulado_ciclo := 0;
    new.monto_suscripcion_mensual := null;
    new.pedidos_b2c_ciclo := 0;
    new.suscripcion_pos_activa := true;
    new.estado_suscripcion := null;
    new.ciclo_suscripcion_inicio := null;
    new.ciclo_suscripcion_fin := null;
  elsif (new.deuda_plataforma, new.limite_deuda, new.markup_acumulado_ciclo, new.monto_suscripcion_mensual,
         new.pedidos_b2c_ciclo, new.suscripcion_pos_activa, new.estado_suscripcion, new.ciclo_suscripcion_inicio,
         new.ciclo_suscripcion_fin)
        is distinct from
        (old.deuda_plataforma, old.limite_deuda, old.markup_acumulado_ciclo, old.monto_suscripcion_mensual,
         old.pedidos_b2c_ciclo, old.suscripcion_pos_activa, old.estado_suscripcion, old.ciclo_suscripcion_inicio,
         old.ciclo_suscripcion_fin) then
    raise exception 'Solo la plataforma cambia la deuda, el límite y la suscripción del negocio'
      using errcode = '42501';
  end if;
  return new;
end
$$;
drop trigger if exists negocios_cifras_de_plataforma on negocios;
create trigger negocios_cifras_de_plataforma before insert or update on negocios
  for each row execute function korvel_private.fn_lp_cifras_de_plataforma();
